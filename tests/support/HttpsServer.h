#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

/// A real HTTPS server on loopback with a new, self-signed certificate for 127.0.0.1. `https_server.py` lists its
/// paths. It ends with this object, or with the process.
class HttpsServer {
public:
    HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;
    ~HttpsServer();

    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ':' + port_ + '/' + path;
    }
    /// The certificate, for a client to trust.
    const std::string& caFile() const { return caFile_; }

    /// Returns once a further request has arrived at "hang".
    void waitUntilHanging() { readLine("hanging"); }
    /// How many bytes the next answer at "big/N" to end had sent when it ended, whether whole or broken off.
    long long bytesSentAtBig();

private:
    /// The next line that begins with `start`; other lines are passed over.
    std::string readLine(std::string_view start = "");

    pid_t process_ = 0;
    int socket_ = -1;
    std::string port_;
    std::string caFile_;
};
