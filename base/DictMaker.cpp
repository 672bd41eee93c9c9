/*
 * Builds a tree of values from parser events. A start tag sets the state and may open a container,
 * text is gathered according to that state, and an end tag converts the text and stores the value
 * in the innermost open container. `open_` mirrors the nesting of the tags.
 */
#include "base/DictMaker.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace zr {
namespace {

SaxState stateOf(std::string_view element) {
    if (element == "dict") return StateDict;
    if (element == "array") return StateArray;
    if (element == "key") return StateKey;
    if (element == "integer") return StateInt;
    if (element == "real") return StateReal;
    if (element == "string") return StateString;
    return StateNone;
}

}  // namespace

void DictMaker::startElement(void*, const char* name, const char**) {
    state_ = stateOf(name);
    if (state_ == StateDict) open(Value::Type::Map, ResultDict);
    if (state_ == StateArray) open(Value::Type::Vector, ResultArray);
}

void DictMaker::endElement(void*, const char* name) {
    const std::string_view element = name;
    switch (stateOf(element)) {
        case StateDict:
        case StateArray: open_.pop_back(); break;
        case StateInt: store(std::atoi(std::exchange(text_, {}).c_str())); break;
        case StateReal: store(std::atof(std::exchange(text_, {}).c_str())); break;
        case StateString: store(std::exchange(text_, {})); break;
        default:
            // These two carry their value in the tag's name, not in text.
            if (element == "true" || element == "false") store(element == "true");
    }
    // Text between elements, such as line breaks and indentation, is ignored in this state.
    state_ = StateNone;
}

void DictMaker::textHandler(void*, const char* text, unsigned int length) {
    if (state_ == StateKey) key_.assign(text, length);
    if (state_ == StateInt || state_ == StateReal || state_ == StateString) text_.append(text, length);
}

void DictMaker::open(Value::Type type, SaxResult kind) {
    // A nested container is stored as an empty value first and gets its type in place. A dropped
    // one is pushed as null, so that its end tag still has an entry to pop and what it holds is
    // dropped too.
    Value* container = !open_.empty() ? store({}) : kind == result_ ? &root_ : nullptr;
    if (container) container->reset(type);
    open_.push_back(container);
}

Value* DictMaker::store(Value value) {
    // A stray value after the root still goes into a root dictionary.
    Value* container = open_.empty() ? &root_ : open_.back();
    if (!container) return nullptr;
    if (container->getType() == Value::Type::Map) return &(container->asValueMap()[key_] = std::move(value));
    // The place stays valid while a container in it is open: new values then go into that one, so
    // this vector does not grow.
    return open_.empty() ? nullptr : &container->asValueVector().emplace_back(std::move(value));
}

}  // namespace zr
