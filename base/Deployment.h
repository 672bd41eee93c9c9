#pragma once

#include <string>

/// What differs from one installation to the next. Each setting is a CMake option and, on the desktop, an environment
/// variable of the same name.
struct Deployment {
    std::string apiUrl;       ///< VANTOR_API_URL: "https://", the server, and a closing "/"
    std::string secondUrl;    ///< VANTOR_SECOND_URL: the same for the second service
    std::string signSalt;     ///< VANTOR_SIGN_SALT: 16 lower-case hexadecimal digits
    std::string settingsKey;  ///< VANTOR_SETTINGS_KEY: 24 letters and digits
    std::string caFile;       ///< VANTOR_CA_FILE: empty for the system's trust store

    /// The values of the build, each overridden by its environment variable where that is set and not empty.
    static Deployment load();

    /// A message that names the first missing or malformed setting, without its value; empty when all are sound.
    std::string problem() const;
};

/// The record of this process, loaded on first use. Any thread reads it, so change it only before the app starts.
Deployment& deployment();
