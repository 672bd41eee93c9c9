#pragma once

#include <string>
#include <vector>

#include "base/SAXParser.h"
#include "base/Value.h"

namespace zr {

enum SaxResult { ResultNone, ResultDict, ResultArray };
enum SaxState { StateNone, StateKey, StateDict, StateInt, StateReal, StateString, StateArray };

/// Builds values from the events of one property list. A list whose root is not of the kind asked for gives nothing.
class DictMaker final : public SAXDelegator {
public:
    explicit DictMaker(SaxResult result = ResultNone) : result_(result) {}

    const ValueMap& rootDictionary() const { return root_.asValueMap(); }
    const ValueVector& rootArray() const { return root_.asValueVector(); }

    void startElement(void* context, const char* name, const char** attributes) override;
    void endElement(void* context, const char* name) override;
    void textHandler(void* context, const char* text, unsigned int length) override;

private:
    void open(Value::Type type, SaxResult kind);
    /// Puts the value into the innermost container and gives its place there; null when it is dropped.
    Value* store(Value value);

    SaxResult result_;
    Value root_;
    SaxState state_ = StateNone;
    /// Stays after use, so a value without a key of its own lands under the one before.
    std::string key_;
    std::string text_;
    /// Innermost last; null for a container whose content is dropped.
    std::vector<Value*> open_;
};

}  // namespace zr
