#include "base/XCaseStringUtil.h"

#include <algorithm>

#include "base/StringUtils.h"
#include "platform/engine/TextBlock.h"

namespace {

constexpr auto dots = "...";

}  // namespace

XCaseStringUtil* XCaseStringUtil::create(std::string text) {
    return engine::create<XCaseStringUtil>(std::move(text));
}

bool XCaseStringUtil::init(std::string text) {
    text_ = std::move(text);
    parseString();
    return true;
}

void XCaseStringUtil::parseString() {
    characters_ = zr::StringUtils::splitCharacters(text_);
}

bool XCaseStringUtil::isEnglishChar(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

std::string XCaseStringUtil::sub(int from, int to, bool ellipsis) const {
    std::string part;
    for (int i = std::max(from, 1); i <= std::min(to, getLength()); ++i) part += characters_[i - 1];
    return ellipsis && to < getLength() ? part + dots : part;
}

std::string XCaseStringUtil::sublength(const char* fontName, float fontSize, int maxWidth, bool ellipsis) const {
    for (int count = 1; count <= getLength(); ++count) {
        // Measuring runs one character ahead of what is kept, so a cut text has room to spare.
        const std::string candidate = sub(1, count + 1, false) + (ellipsis ? dots : "");
        if (engine::measureText(candidate, fontName, fontSize).width <= static_cast<float>(maxWidth)) continue;
        // Dots in place of the last character would gain nothing.
        return ellipsis && count == getLength() ? text_ : sub(1, count - 1, ellipsis);
    }
    return text_;
}
