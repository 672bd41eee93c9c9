/*
 * Builds JSON members along one path: an overload makes a value, and `append` puts it into the
 * current object with the document's allocator.
 */
#include "api/Members.h"

#include <rapidjson/document.h>

#include <cmath>

using rapidjson::Value;

// The document is both the target and the source of the allocator, so it must already be a JSON
// object.
Members::Members(rapidjson::Document& body) : Members(body, body) {}

Members& Members::add(const char* name, int value) {
    return append(name, Value(value));
}

Members& Members::add(const char* name, double value) {
    return append(name, Value(std::isfinite(value) ? value : 0.0));
}

Members& Members::add(const char* name, const std::string& text) {
    // Copies the text, so the caller's string need not outlive the call.
    return append(name, Value(text.c_str(), body_.GetAllocator()));
}

Members& Members::add(const char* name, const std::vector<int>& ids) {
    Value array(rapidjson::kArrayType);
    for (int id : ids) array.PushBack(id, body_.GetAllocator());
    return append(name, std::move(array));
}

Members& Members::addObjects(const char* name, std::size_t count,
                             const std::function<void(Members&, std::size_t)>& fill) {
    Value array(rapidjson::kArrayType);
    for (std::size_t index = 0; index < count; ++index) {
        Value object(rapidjson::kObjectType);
        Members members(object, body_);
        fill(members, index);
        // PushBack takes the value over and leaves `object` null, so it must be filled before.
        array.PushBack(object, body_.GetAllocator());
    }
    return append(name, std::move(array));
}

Members& Members::append(const char* name, Value&& value) {
    // StringRef keeps the pointer and copies nothing. A repeated name is appended again, not
    // replaced.
    object_.AddMember(rapidjson::StringRef(name), value, body_.GetAllocator());
    return *this;
}
