#pragma once

#include <curl/curl.h>

namespace engine {

/// The functions of libcurl that transfers use. The library is loaded, and set up, at the first transfer: a start that
/// shows its first screen before any transfer does not wait for it, nor for the dozens of libraries that it loads.
struct Curl {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_mime_init) mimeInit;
    decltype(&curl_mime_addpart) mimeAddpart;
    decltype(&curl_mime_name) mimeName;
    decltype(&curl_mime_type) mimeType;
    decltype(&curl_mime_filedata) mimeFiledata;
    decltype(&curl_mime_data) mimeData;
    decltype(&curl_mime_free) mimeFree;
};

/// Loads libcurl at the first call, from any thread. Where it cannot be loaded, `missingCurl` stands in for it.
const Curl& curl();

/// Functions that are each safe to call, with any arguments, and make nothing: every transfer fails to start, and
/// every code returned reads "libcurl cannot be loaded".
Curl missingCurl();

}  // namespace engine
