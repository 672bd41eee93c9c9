#include "platform/engine/Curl.h"

#include "platform/engine/Format.h"
#include "platform/engine/LateLibrary.h"

namespace engine {
namespace {

CURL* noHandle() {
    return nullptr;
}
void noTransfer(CURL*) {}
const char* notLoaded(CURLcode) {
    return "libcurl cannot be loaded";
}
void noList(curl_slist*) {}
void noForm(curl_mime*) {}

/// The functions of a library that is missing, or lacks one of them: only those are called that need no handle.
Curl unloaded() {
    return {.easyInit = noHandle,
            .easyCleanup = noTransfer,
            .easyStrerror = notLoaded,
            .slistFreeAll = noList,
            .mimeFree = noForm};
}

Curl load() {
    // The soname of libcurl's interface since version 7.16, which the header belongs to.
    const LateLibrary library("libcurl.so.4", "libcurl4");
    Curl found{};
    decltype(&curl_global_init) globalInit = nullptr;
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
    if (!whole) return unloaded();
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        log("libcurl cannot be set up.");
        return unloaded();
    }
    return found;
}

}  // namespace

const Curl& curl() {
    static const Curl functions = load();
    return functions;
}

}  // namespace engine
