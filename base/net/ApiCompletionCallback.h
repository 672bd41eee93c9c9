#pragma once

#include <functional>
#include <string>

#include "base/Json.h"

// The transport only carries the callback; the API client defines the values.
enum ZRAction : int;
enum ZRError : int;

/// What a caller of the API gets back, on the main thread. `data` is the reply's "data", parsed on the network thread.
using ApiCompletionCallback =
    std::function<void(ZRAction action, ZRError error, const std::string& msg, const json::Shared& data)>;
