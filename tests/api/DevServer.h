#pragma once

#include <sys/types.h>

#include <string>

#include "base/Json.h"
#include "tests/support/TempFolder.h"

/// A development server with a fresh demo studio, which this process's deployment points at for as long as it lives.
class DevServer {
public:
    DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;
    ~DevServer();

    /// The server's state folder, which tests may write into.
    const std::string& folder() const { return folder_; }
    const std::string& account() const { return account_; }
    const std::string& password() const { return password_; }

    /// Runs a test control. `members` are those of its JSON object, without the braces.
    json::Document control(const std::string& command, const std::string& members = "") const;
    /// Tampers with the next reply on `path`.
    void answer(const std::string& path, const std::string& members) const;
    /// The requests received on `path`, once there are `count` of them.
    json::Document requests(const std::string& path, int count = 0) const;

private:
    std::string start();
    void adoptSettings() const;

    // Removed after the server has ended and the app's writer has handed over all it had.
    TempFolder state_;
    std::string folder_;
    std::string account_;
    std::string password_;
    pid_t process_ = 0;
    int input_ = -1;
};

/// Sends a request that no dispatcher sees, and waits for its body. A queued one comes after all sent before it.
std::string post(const std::string& url, const std::string& body, bool queued);
