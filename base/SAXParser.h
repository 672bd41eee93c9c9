#pragma once

#include <string>

namespace zr {

/// Receives the events of a `SAXParser`, which is the context.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    /// `attributes` holds names and values in turn, then null.
    virtual void startElement(void* context, const char* name, const char** attributes) = 0;
    virtual void endElement(void* context, const char* name) = 0;
    virtual void textHandler(void* context, const char* text, unsigned int length) = 0;
};

/// Turns XML into events. What is unreadable or malformed gives false and no events.
class SAXParser {
public:
    /// Accepts any name; the text is always read as UTF-8.
    bool init(const char*) { return true; }
    /// Not owned.
    void setDelegator(SAXDelegator* delegate) { delegate_ = delegate; }

    bool parse(const std::string& name);
    bool parse(const char* data, unsigned int length);
    /// May overwrite the data. A length of 0 means up to the first NUL.
    bool parseIntrusive(char* data, unsigned int length);

    /// Pass one event on to the delegate of the parser that `context` points to.
    static void startElement(void* context, const char* name, const char** attributes);
    static void endElement(void* context, const char* name);
    static void textHandler(void* context, const char* text, unsigned int length);

private:
    SAXDelegator* delegate_ = nullptr;
};

}  // namespace zr
