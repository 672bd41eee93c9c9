/*
 * Loads an XML file into a document and copies names and attributes out of it as strings, so the
 * results outlive the parser. OpenFile must succeed before GetNodes or GetNodeRecords can find a
 * root; GetConfig does the whole sequence with a parser of its own.
 */
#include "base/XmlParser.h"

#include <tinyxml2.h>

#include "base/StringUtils.h"
#include "platform/engine/Files.h"

using tinyxml2::XMLElement;

XmlParser::XmlParser() = default;

// Defined here because the unique_ptr needs the complete XMLDocument to delete it, and the header
// just declares that type.
XmlParser::~XmlParser() = default;

bool XmlParser::OpenFile(const char* path, bool) {
    document_ = std::make_unique<tinyxml2::XMLDocument>();
    if (document_->LoadFile(path) == tinyxml2::XML_SUCCESS) return true;

    // A file that is packed with the app need not be a plain file.
    const std::optional<std::string> bytes = engine::files::read(path);
    return bytes && document_->Parse(bytes->data(), bytes->size()) == tinyxml2::XML_SUCCESS;
}

void XmlParser::CloseFile() {
    document_.reset();
}

// The list is cleared after the root is found, so a failed call leaves it as it was.
bool XmlParser::GetNodes(std::vector<std::string>& names) const {
    const XMLElement* root = document_ ? document_->RootElement() : nullptr;
    if (!root) return false;

    names.clear();
    for (const XMLElement* node = root->FirstChildElement(); node; node = node->NextSiblingElement()) {
        names.emplace_back(node->Name());
    }
    return true;
}

bool XmlParser::GetNodeRecords(const char* nodeName, Records& records) const {
    const XMLElement* root = document_ ? document_->RootElement() : nullptr;
    const XMLElement* table = root ? root->FirstChildElement(nodeName) : nullptr;
    if (!table) return false;

    for (const XMLElement* row = table->FirstChildElement(); row; row = row->NextSiblingElement()) {
        // A row without attributes still adds an empty record, so records keep the position of
        // their rows.
        auto& record = records.emplace_back();
        for (const auto* attribute = row->FirstAttribute(); attribute; attribute = attribute->Next()) {
            record[attribute->Name()] = attribute->Value();
        }
    }
    return true;
}

int XmlParser::GetConfig(const char* path, const char* nodeName, Records& records) {
    XmlParser parser;
    if (!parser.OpenFile(path)) return configUnreadable;
    return parser.GetNodeRecords(nodeName, records) ? configRead : configWithoutNode;
}

// Reads just the first character of the separator. The pieces "a", "b" and "" become "a" and "b";
// empty pieces before the last one stay.
void XmlParser::parseField(const std::string& text, const char* separator, std::vector<std::string>& pieces) {
    std::vector<std::string> found = zr::StringUtils::split(text, *separator);
    if (found.back().empty()) found.pop_back();
    pieces.insert(pieces.end(), found.begin(), found.end());
}
