#pragma once

#include <functional>
#include <string>

// The transport only carries the callback; the API client defines the values.
enum ZRAction : int;
enum ZRError : int;

/// What a caller of the API gets back, on the main thread. `data` is the compact JSON of the reply's "data".
using ApiCompletionCallback =
    std::function<void(ZRAction action, ZRError error, const std::string& msg, const std::string& data)>;
