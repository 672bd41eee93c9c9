#pragma once

#include <string>
#include <vector>

namespace zr::autonetwork {

struct ZRCookiesInfo {
    std::string domain;
    bool tailmatch = false;
    std::string path;
    bool secure = false;
    std::string name;
    std::string value;
    std::string expires;

    bool operator==(const ZRCookiesInfo&) const = default;
};

/// The cookies of a file in the Netscape format. It has no lock of its own.
class ZRHttpCookie {
public:
    void setCookieFileName(const std::string& name) { fileName_ = name; }
    /// Replaces the cookies with those of the file, unless that is missing or empty. Malformed lines are skipped.
    void readFile();
    void writeFile() const;

    /// Replaces the cookie of the same domain, whatever its name.
    void updateOrAddCookie(const ZRCookiesInfo* cookie);
    /// The first cookie whose domain occurs anywhere in the URL, or null.
    const ZRCookiesInfo* getMatchCookie(const std::string& url) const;
    const std::vector<ZRCookiesInfo>& getCookies() const { return cookies_; }

private:
    std::string fileName_;
    std::vector<ZRCookiesInfo> cookies_;
};

}  // namespace zr::autonetwork
