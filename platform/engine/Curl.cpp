/*
 * Offers libcurl as a table of function pointers that are looked up by name at run time. The first
 * call of `curl` runs `load`, which resolves each function and then sets the library up; the
 * resulting table is kept for all later calls. When a look-up or the set-up fails, the table holds
 * the local functions that do nothing instead, so callers use the same code in both cases and see
 * an ordinary failure.
 */
#include "platform/engine/Curl.h"

#include <cstddef>

#include "platform/engine/Format.h"
#include "platform/engine/LateLibrary.h"

namespace engine {
namespace {

// What a missing library is replaced by: nothing is made, and what returns a code says that libcurl cannot be loaded.
constexpr CURLcode notMade = CURLE_FAILED_INIT;

// Null is also how libcurl reports that it could not make a handle, so a caller that checks for it
// needs no extra case.
CURL* noHandle() {
    return nullptr;
}
CURLcode noOption(CURL*, CURLoption, ...) {
    return notMade;
}
CURLcode noTransfer(CURL*) {
    return notMade;
}
CURLcode noInfo(CURL*, CURLINFO, ...) {
    return notMade;
}
void noCleanup(CURL*) {}
const char* notLoaded(CURLcode) {
    return "libcurl cannot be loaded";
}
curl_slist* noList(curl_slist*, const char*) {
    return nullptr;
}
void noListToFree(curl_slist*) {}
curl_mime* noForm(CURL*) {
    return nullptr;
}
curl_mimepart* noPart(curl_mime*) {
    return nullptr;
}
// Serves `mimeName`, `mimeType` and `mimeFiledata` alike, since all three take a part and a
// string.
CURLcode noText(curl_mimepart*, const char*) {
    return notMade;
}
CURLcode noData(curl_mimepart*, const char*, std::size_t) {
    return notMade;
}
void noFormToFree(curl_mime*) {}

Curl load() {
    // The soname of libcurl's interface since version 7.16, which the header belongs to.
    const LateLibrary library("libcurl.so.4", "libcurl4");
    Curl found{};
    // Not part of the table: it is needed only here, before any handle is made.
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first name that is not found and leaves the later pointers null, so a
    // partly filled table must never be returned.
    const bool whole =
        library.take(found.easyInit, "curl_easy_init") && library.take(found.easySetopt, "curl_easy_setopt") &&
        library.take(found.easyPerform, "curl_easy_perform") && library.take(found.easyGetinfo, "curl_easy_getinfo") &&
        library.take(found.easyCleanup, "curl_easy_cleanup") &&
        library.take(found.easyStrerror, "curl_easy_strerror") &&
        library.take(found.slistAppend, "curl_slist_append") &&
        library.take(found.slistFreeAll, "curl_slist_free_all") && library.take(found.mimeInit, "curl_mime_init") &&
        library.take(found.mimeAddpart, "curl_mime_addpart") && library.take(found.mimeName, "curl_mime_name") &&
        library.take(found.mimeType, "curl_mime_type") && library.take(found.mimeFiledata, "curl_mime_filedata") &&
        library.take(found.mimeData, "curl_mime_data") && library.take(found.mimeFree, "curl_mime_free") &&
        library.take(globalInit, "curl_global_init");
    if (!whole) return missingCurl();
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        log("libcurl cannot be set up.");
        return missingCurl();
    }
    return found;
}

}  // namespace

Curl missingCurl() {
    return {.easyInit = noHandle,
            .easySetopt = noOption,
            .easyPerform = noTransfer,
            .easyGetinfo = noInfo,
            .easyCleanup = noCleanup,
            .easyStrerror = notLoaded,
            .slistAppend = noList,
            .slistFreeAll = noListToFree,
            .mimeInit = noForm,
            .mimeAddpart = noPart,
            .mimeName = noText,
            .mimeType = noText,
            .mimeFiledata = noText,
            .mimeData = noData,
            .mimeFree = noFormToFree};
}

const Curl& curl() {
    // A local static is initialized once even when several threads arrive together; the others
    // wait for it, and so share one set-up.
    static const Curl functions = load();
    return functions;
}

}  // namespace engine
