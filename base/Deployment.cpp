/*
 * Collects the settings of an installation and checks their form. One table ties each setting's
 * name to its field, built-in value, check and description; `load` fills a record from it and
 * `problem` walks the same rows, so a new setting needs a field and a row. `load` checks nothing
 * itself: a malformed value shows only when `problem` is asked.
 */
#include "base/Deployment.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "BuildSettings.h"

namespace {

constexpr std::size_t saltLength = 16;
constexpr std::size_t keyLength = 24;

bool isBaseUrl(const std::string& text) {
    constexpr std::string_view scheme = "https://";
    return text.starts_with(scheme) && text.ends_with('/') && text.size() > scheme.size() &&
           text[scheme.size()] != '/' && text.find_first_of(" \t\r\n?#") == std::string::npos;
}

bool isSalt(const std::string& text) {
    return text.size() == saltLength && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool isKey(const std::string& text) {
    constexpr auto allowed = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return text.size() == keyLength && text.find_first_not_of(allowed) == std::string::npos;
}

bool isEmptyOrReadable(const std::string& path) {
    return path.empty() || access(path.c_str(), R_OK) == 0;
}

struct Setting {
    const char* name;
    // A pointer to member, so that one loop can reach the fields of whichever record it works on.
    std::string Deployment::*field;
    const char* builtIn;
    bool (*isSound)(const std::string&);
    const char* expected;
};

constexpr auto baseUrl = "an https:// address that ends in \"/\"";
constexpr Setting settings[] = {
    {"VANTOR_API_URL", &Deployment::apiUrl, VANTOR_API_URL, isBaseUrl, baseUrl},
    {"VANTOR_SECOND_URL", &Deployment::secondUrl, VANTOR_SECOND_URL, isBaseUrl, baseUrl},
    {"VANTOR_SIGN_SALT", &Deployment::signSalt, VANTOR_SIGN_SALT, isSalt, "16 lower-case hexadecimal digits"},
    {"VANTOR_SETTINGS_KEY", &Deployment::settingsKey, VANTOR_SETTINGS_KEY, isKey, "24 letters and digits"},
    {"VANTOR_CA_FILE", &Deployment::caFile, VANTOR_CA_FILE, isEmptyOrReadable, "a readable file"},
};

}  // namespace

Deployment Deployment::load() {
    Deployment record;
    for (const Setting& setting : settings) {
        record.*setting.field = setting.builtIn;
#ifndef __ANDROID__
        if (const char* value = std::getenv(setting.name); value && *value) record.*setting.field = value;
#endif
    }
    return record;
}

std::string Deployment::problem() const {
    for (const Setting& setting : settings) {
        const std::string& value = this->*setting.field;
        // The order of the table decides which problem is reported first.
        if (setting.isSound(value)) continue;
        return std::string(setting.name) + (value.empty() ? " is not set" : " is malformed") + ": it must be " +
               setting.expected;
    }
    return {};
}

Deployment& deployment() {
    // Never deleted, so code that runs while the process ends can still read it.
    static auto* record = new Deployment(Deployment::load());
    return *record;
}
