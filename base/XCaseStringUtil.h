#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

/// A UTF-8 text as characters: to count them, and to cut the text to a count or to a width on screen.
class XCaseStringUtil : public engine::Ref {
public:
    /// Autoreleased.
    static XCaseStringUtil* create(std::string text);
    virtual bool init(std::string text);

    static bool isEnglishChar(char byte);
    int getLength() const { return static_cast<int>(characters_.size()); }

    /// Characters `from` to `to`, counted from 1 and both included. With `ellipsis`, "..." follows if the text goes on.
    std::string sub(int from, int to, bool ellipsis) const;
    /// A leading part that fits `maxWidth` points in that font. With `ellipsis`, "..." follows a text that was cut.
    std::string sublength(const char* fontName, float fontSize, int maxWidth, bool ellipsis) const;

private:
    void parseString();

    std::string text_;
    std::vector<std::string> characters_;
};
