#pragma once

#include <cstdio>
#include <exception>

/// Where C++ hands control back to C: a callback of a C library, or a function that Java calls. An exception must
/// not pass there, or the process ends.
namespace engine {

namespace detail {

inline void reportEscaped(const char* where) noexcept {
    // No allocation: the exception may be the lack of memory.
    try {
        throw;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", where, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an unknown exception\n", where);
    }
}

}  // namespace detail

/// Runs `body`; an exception from it is logged with `where`, and `fallback` is given instead.
template <class Result, class Body>
Result atBoundary(const char* where, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        detail::reportEscaped(where);
        return fallback;
    }
}

/// The same for a body that gives nothing.
template <class Body>
void atBoundary(const char* where, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        detail::reportEscaped(where);
    }
}

}  // namespace engine
