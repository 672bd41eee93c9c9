#pragma once

#include <rapidjson/fwd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// Appends members to a JSON object of a request body, in the order of the calls. Names must be literals.
class Members {
public:
    explicit Members(rapidjson::Document& body);

    Members& add(const char* name, int value);
    /// JSON has no infinity and no NaN; they go out as 0.0.
    Members& add(const char* name, double value);
    /// The text ends at its first zero byte.
    Members& add(const char* name, const std::string& text);
    Members& add(const char* name, const std::vector<int>& ids);

    template <class T>
    Members& addIf(bool wanted, const char* name, const T& value) {
        return wanted ? add(name, value) : *this;
    }

    /// Leaves out a 0 and an empty text.
    template <class T>
    Members& addIfSet(const char* name, const T& value) {
        return addIf(value != T{}, name, value);
    }

    /// An array of `count` objects, each filled by one call of `fill`.
    Members& addObjects(const char* name, std::size_t count,
                        const std::function<void(Members& object, std::size_t index)>& fill);

private:
    Members(rapidjson::Value& object, rapidjson::Document& body) : object_(object), body_(body) {}

    Members& append(const char* name, rapidjson::Value&& value);

    rapidjson::Value& object_;
    rapidjson::Document& body_;
};
