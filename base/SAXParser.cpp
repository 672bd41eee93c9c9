/*
 * Parses a whole XML text into a tree and then walks the tree in document order, which yields the
 * events. The `parse` overloads end in tinyxml2 with its visitor, while `parseIntrusive` uses
 * rapidxml, which works inside the buffer, and a recursive walk. Both walks report through the
 * static handlers, which drop the event when no delegate is set. The strings of an event belong to
 * the tree or the buffer, so a delegate must copy what it wants to keep.
 */
#include "base/SAXParser.h"

#include <tinyxml2.h>
#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/ZRFileUtils.h"

namespace zr {
namespace {

class XmlSaxHander final : public tinyxml2::XMLVisitor {
public:
    explicit XmlSaxHander(SAXParser* parser) : parser_(parser) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override {
        std::vector<const char*> attributes;
        for (; attribute; attribute = attribute->Next()) {
            attributes.insert(attributes.end(), {attribute->Name(), attribute->Value()});
        }
        // Also added for an element without attributes, so the delegate can read the array up to
        // the null: x="1" gives "x", "1", null.
        attributes.push_back(nullptr);
        SAXParser::startElement(parser_, element.Name(), attributes.data());
        // A false here would make tinyxml2 skip the children.
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override {
        SAXParser::endElement(parser_, element.Name());
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override {
        SAXParser::textHandler(parser_, text.Value(), std::strlen(text.Value()));
        return true;
    }

private:
    SAXParser* parser_;
};

class RapidXmlSaxHander {
public:
    explicit RapidXmlSaxHander(SAXParser* parser) : parser_(parser) {}

    void visitChildren(const rapidxml::xml_node<>& parent) {
        for (const auto* node = parent.first_node(); node; node = node->next_sibling()) {
            if (node->type() == rapidxml::node_element) {
                visitElement(*node);
            } else {
                // With the flags used in `parseIntrusive`, rapidxml makes no nodes for comments or
                // declarations, so text and CDATA arrive here.
                SAXParser::textHandler(parser_, node->value(), node->value_size());
            }
        }
    }

private:
    void visitElement(const rapidxml::xml_node<>& element) {
        // One vector serves the whole walk. The children overwrite it, which is possible because
        // `startElement` has returned before they are visited; the array is therefore valid only
        // during that call.
        attributes_.clear();
        for (const auto* attribute = element.first_attribute(); attribute; attribute = attribute->next_attribute()) {
            attributes_.insert(attributes_.end(), {attribute->name(), attribute->value()});
        }
        attributes_.push_back(nullptr);
        SAXParser::startElement(parser_, element.name(), attributes_.data());
        visitChildren(element);
        SAXParser::endElement(parser_, element.name());
    }

    SAXParser* parser_;
    std::vector<const char*> attributes_;
};

}  // namespace

bool SAXParser::parse(const std::string& name) {
    const Data data = FileUtils::getInstance()->getDataFromFile(name);
    return !data.isNull() && parse(data.view().data(), data.getSize());
}

bool SAXParser::parse(const char* data, unsigned int length) {
    tinyxml2::XMLDocument document;
    XmlSaxHander handler(this);
    return document.Parse(data, length) == tinyxml2::XML_SUCCESS && document.Accept(&handler);
}

bool SAXParser::parseIntrusive(char* data, unsigned int length) {
    // rapidxml reads up to a terminator, and the buffer may have no room for one.
    std::string terminated;
    // The search stays within `length`, and the copy is made only when it finds no NUL.
    // `terminated` is declared outside the condition because the tree points into it until the
    // walk is over.
    if (length > 0 && !std::memchr(data, '\0', length)) data = terminated.assign(data, length).data();

    rapidxml::xml_document<> document;
    try {
        // rapidxml writes terminators into the buffer behind names and values, so the walk can
        // pass them on as C strings.
        document.parse<rapidxml::parse_validate_closing_tags>(data);
    } catch (const rapidxml::parse_error& error) {
        std::printf("zr: SAXParser: Error parsing xml: %s at %s", error.what(), error.where<char>());
        return false;
    }
    RapidXmlSaxHander(this).visitChildren(document);
    return true;
}

// The context must have been made from a `SAXParser*`, as the cast cannot check it.
void SAXParser::startElement(void* context, const char* name, const char** attributes) {
    if (auto* delegate = static_cast<SAXParser*>(context)->delegate_) delegate->startElement(context, name, attributes);
}

void SAXParser::endElement(void* context, const char* name) {
    if (auto* delegate = static_cast<SAXParser*>(context)->delegate_) delegate->endElement(context, name);
}

void SAXParser::textHandler(void* context, const char* text, unsigned int length) {
    if (auto* delegate = static_cast<SAXParser*>(context)->delegate_) delegate->textHandler(context, text, length);
}

}  // namespace zr
