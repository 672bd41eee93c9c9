#include "platform/desktop/JavaPart.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

namespace desktop {
namespace {

constexpr std::string_view zipStart = "PK\3\4";
constexpr std::string_view zipDirectoryEnd = "PK\5\6";
/// The end record of a zip's directory, with the longest comment that it may carry.
constexpr std::size_t longestZipEnd = 22 + 0xffff;

std::optional<std::string> contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return content;
}

std::string sha256(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        constexpr const char* digits = "0123456789abcdef";
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xf];
    }
    return hex;
}

std::vector<std::string> jarsOf(const std::string& classPath) {
    std::vector<std::string> jars;
    std::istringstream paths(classPath);
    for (std::string jar; std::getline(paths, jar, ':');) {
        if (!jar.empty()) jars.push_back(jar);
    }
    return jars;
}

#ifdef VANTOR_TEST_HOOKS
/// The tests start the app with damaged copies of these files.
std::string overridden(const char* variable, const char* built) {
    const char* setting = std::getenv(variable);
    return setting ? setting : built;
}
#else
std::string overridden(const char*, const char* built) {
    return built;
}
#endif

}  // namespace

std::string classPath() {
    return overridden("VANTOR_TEST_CLASS_PATH", VANTOR_CLASS_PATH);
}

std::string classArchive() {
    return overridden("VANTOR_TEST_CLASS_ARCHIVE", VANTOR_CLASS_ARCHIVE);
}

std::string problemWithJavaPart(const std::string& classPath) {
    for (const std::string& jar : jarsOf(classPath)) {
        std::ifstream file(jar, std::ios::binary | std::ios::ate);
        if (!file) return "The Java part " + jar + " is missing or cannot be read";
        // A jar is a zip, which begins with its first entry and ends with its directory.
        const auto size = static_cast<std::size_t>(file.tellg());
        const std::size_t tail = std::min(size, longestZipEnd);
        std::string start(zipStart.size(), '\0');
        std::string end(tail, '\0');
        file.seekg(0);
        file.read(start.data(), static_cast<std::streamsize>(start.size()));
        file.seekg(static_cast<std::streamoff>(size - tail));
        file.read(end.data(), static_cast<std::streamsize>(tail));
        if (!file || start != zipStart || end.rfind(zipDirectoryEnd) == std::string::npos) {
            return "The Java part " + jar + " is broken: it is no whole jar";
        }
    }
    return {};
}

std::optional<std::string> problemWithArchive(const std::string& archive, const std::string& classPath) {
    const std::optional<std::string> content = contentOf(archive);
    if (!content) return "it is missing or cannot be read";
    std::istringstream sum(contentOf(archive + ".sum").value_or(""));
    std::size_t size = 0;
    std::string checksum;
    std::string madeFor;
    if (!(sum >> size >> checksum) || !(sum >> std::ws) || !std::getline(sum, madeFor)) {
        return "it has no checksum beside it";
    }
    if (content->size() != size) {
        return "it holds " + std::to_string(content->size()) + " bytes of " + std::to_string(size);
    }
    if (sha256(*content) != checksum) return "its checksum is wrong";
    if (madeFor != classPath) return "it was made for another Java part";
    for (const std::string& jar : jarsOf(classPath)) {
        struct stat status {};
        long long jarSize = -1;
        long long jarTime = -1;
        sum >> jarSize >> jarTime;
        if (stat(jar.c_str(), &status) != 0 || status.st_size != jarSize || status.st_mtime != jarTime) {
            return "it was made for another Java part";
        }
    }
    return std::nullopt;
}

}  // namespace desktop
