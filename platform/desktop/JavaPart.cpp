#include "platform/desktop/JavaPart.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace desktop {
namespace {

constexpr std::string_view zipStart = "PK\3\4";
constexpr std::string_view zipDirectoryEnd = "PK\5\6";
/// The end record of a zip's directory, with the longest comment that it may carry.
constexpr std::size_t longestZipEnd = 22 + 0xffff;

/// The archive's sample: so many blocks spread evenly over it.
constexpr int sampleBlocks = 16;
constexpr std::size_t sampleBlock = 4096;

/// A file opened for reading, which is a plain file: a folder, or a file that cannot be opened, is none.
class Readable {
public:
    explicit Readable(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (descriptor_ >= 0 && (fstat(descriptor_, &status_) != 0 || !S_ISREG(status_.st_mode))) close();
    }
    ~Readable() { close(); }
    Readable(const Readable&) = delete;
    Readable& operator=(const Readable&) = delete;

    explicit operator bool() const { return descriptor_ >= 0; }
    std::size_t size() const { return static_cast<std::size_t>(status_.st_size); }
    long long time() const { return status_.st_mtime; }

    /// So many bytes from the offset, or nothing when they cannot all be read.
    std::optional<std::string> read(std::size_t offset, std::size_t count) const {
        std::string bytes(count, '\0');
        for (std::size_t done = 0; done < count;) {
            const ssize_t got =
                pread(descriptor_, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return std::nullopt;
            done += static_cast<std::size_t>(got);
        }
        return bytes;
    }

private:
    void close() {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
    }

    int descriptor_;
    struct stat status_ {};
};

std::optional<std::string> contentOf(const std::string& path) {
    const Readable file(path);
    if (!file) return std::nullopt;
    return file.read(0, file.size());
}

/// The blocks of the sample, each as hexadecimal digits, one after the other, as the build writes them.
std::optional<std::string> sampleOf(const Readable& file) {
    std::string hex;
    for (int block = 0; block < sampleBlocks; ++block) {
        const std::size_t offset = file.size() / sampleBlocks * block;
        const std::optional<std::string> bytes = file.read(offset, std::min(sampleBlock, file.size() - offset));
        if (!bytes) return std::nullopt;
        for (const char byte : *bytes) {
            constexpr const char* digits = "0123456789abcdef";
            hex += digits[static_cast<unsigned char>(byte) >> 4];
            hex += digits[byte & 0xf];
        }
    }
    return hex;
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
        const Readable file(jar);
        if (!file) return "The Java part " + jar + " is missing or cannot be read";
        // A jar is a zip, which begins with its first entry and ends with its directory.
        const std::size_t tail = std::min(file.size(), longestZipEnd);
        const std::optional<std::string> start = file.read(0, std::min(file.size(), zipStart.size()));
        const std::optional<std::string> end = file.read(file.size() - tail, tail);
        if (!start || !end) return "The Java part " + jar + " is missing or cannot be read";
        if (*start != zipStart || end->rfind(zipDirectoryEnd) == std::string::npos) {
            return "The Java part " + jar + " is broken: it is no whole jar";
        }
    }
    return {};
}

std::optional<std::string> problemWithArchive(const std::string& archive, const std::string& classPath) {
    const Readable file(archive);
    if (!file) return "it is missing or cannot be read";
    std::istringstream sum(contentOf(archive + ".sum").value_or(""));
    std::string first;
    std::getline(sum, first);
    std::istringstream whole(first);
    std::size_t size = 0;
    std::string checksum;
    std::string madeFor;
    if (!(whole >> size >> checksum) || !(sum >> std::ws) || !std::getline(sum, madeFor)) {
        return "it has no checksum beside it";
    }
    if (file.size() != size) return "it holds " + std::to_string(file.size()) + " bytes of " + std::to_string(size);
    // Where it is as it was written, a sample of it tells a damage that keeps its size, as of blocks that never
    // reached the disk; else it is read whole.
    long long time = -1;
    std::string sample;
    const bool unchanged = whole >> time >> sample && time == file.time();
    const std::optional<std::string> content = unchanged ? sampleOf(file) : file.read(0, file.size());
    if (!content) return "it is missing or cannot be read";
    if (sha256(*content) != (unchanged ? sample : checksum)) return "its checksum is wrong";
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
