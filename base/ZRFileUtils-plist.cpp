// Reading and writing property lists.

#include <tinyxml2.h>

#include "base/DictMaker.h"
#include "base/ZRFileUtils.h"

namespace zr {
namespace {

using tinyxml2::XMLElement;

// Has no angle brackets, because the printer adds them around the element name.
constexpr auto doctype =
    R"(!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd")";

/// `source` is whatever `SAXParser::parse` takes.
template <class... Source>
void parseInto(DictMaker& maker, const Source&... source) {
    // The parser reports to the maker while parse runs, so the callers can take the result from
    // the maker as soon as this returns.
    SAXParser parser;
    parser.setDelegator(&maker);
    parser.parse(source...);
}

// Appends one value under the parent and calls itself for the entries of arrays and maps, so the
// depth of the data is the depth of the recursion.
void addElement(XMLElement& parent, const Value& value) {
    const auto addText = [&](const char* name) {
        parent.InsertNewChildElement(name)->SetText(value.asString().c_str());
    };
    using enum Value::Type;
    switch (value.getType()) {
        case Integer: return addText("integer");
        case Float:
        case Double: return addText("real");
        case String: return addText("string");
        // A boolean has no text: its string becomes the element's name, as in <true/>.
        case Boolean: parent.InsertNewChildElement(value.asString().c_str()); return;
        case Vector: {
            XMLElement& array = *parent.InsertNewChildElement("array");
            for (const Value& entry : value.asValueVector()) addElement(array, entry);
            return;
        }
        case Map: {
            XMLElement& dict = *parent.InsertNewChildElement("dict");
            // Key and value are siblings, paired by order alone: an entry "a" with the integer 1
            // gives <key>a</key><integer>1</integer>. Nothing may be inserted between the two.
            for (const auto& [key, entry] : value.asValueMap()) {
                dict.InsertNewChildElement("key")->SetText(key.c_str());
                addElement(dict, entry);
            }
            return;
        }
        default: return;
    }
}

std::string printPropertyList(const Value& root) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    // Written as an empty element, which is how the existing files have it.
    document.InsertEndChild(document.NewElement(doctype));
    XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    addElement(*plist, root);

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The characters belong to the printer, so they are copied into the returned string before it
    // goes.
    return printer.CStr();
}

}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& name) {
    DictMaker maker(ResultDict);
    parseInto(maker, fullPathForFilename(name));
    return maker.rootDictionary();
}

ValueMap FileUtils::getValueMapFromData(const char* data, int size) {
    DictMaker maker(ResultDict);
    // A negative size would turn into a huge unsigned one. With nothing to parse, the result is
    // what the maker holds from the start.
    if (size > 0) parseInto(maker, data, static_cast<unsigned>(size));
    return maker.rootDictionary();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) {
    DictMaker maker(ResultArray);
    parseInto(maker, fullPathForFilename(name));
    return maker.rootArray();
}

bool FileUtils::writeToFile(const ValueMap& map, const std::string& path) {
    return writeValueMapToFile(map, path);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) {
    // The whole list is built in memory before the file is opened.
    return writeStringToFile(printPropertyList(map), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) {
    return writeStringToFile(printPropertyList(vector), path);
}

}  // namespace zr
