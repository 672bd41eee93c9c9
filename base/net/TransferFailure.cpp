#include "base/net/TransferFailure.h"

#include "platform/engine/Curl.h"
#include "platform/engine/Format.h"

namespace zr::autonetwork {
namespace {

const char* causeOf(CURLcode result) {
    switch (result) {
        // The write functions refuse only what passes the limit.
        case CURLE_WRITE_ERROR: return "the reply passes the limit";
        case CURLE_OPERATION_TIMEDOUT: return "time-out";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "unknown host";
        case CURLE_COULDNT_CONNECT: return "connection refused";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return "connection broken";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED: return "TLS";
        case CURLE_BAD_CONTENT_ENCODING: return "the reply does not unpack";
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS: return "redirect refused";
        default: return "transfer error";
    }
}

}  // namespace

std::string describeFailure(CURLcode result, long status, const char* errorText) {
    // Only the status was wrong; libcurl has nothing to say.
    if (result == CURLE_OK && status >= 0) return engine::format("status %ld", status);
    const char* cause = result == CURLE_OK ? "set-up refused" : causeOf(result);
    return engine::format("%s: %s", cause, *errorText ? errorText : engine::curl().easyStrerror(result));
}

}  // namespace zr::autonetwork
