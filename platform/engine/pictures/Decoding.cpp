#include "platform/engine/pictures/Decoding.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>

#include "platform/engine/Format.h"
#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Orientation.h"

namespace engine::pictures {
namespace {

/// How finely a download is decoded to judge it: a row's avatar or a photo wall's thumbnail.
constexpr int checkedSide = 256;

/// What a decoding that claims less is taken to need: its rows, a decoder's own buffers and what it gives.
std::size_t leastReserved() {
    return textures::usualShare() / 8;
}

/// Decodings run side by side as long as what they may take together stays within the larger share, so that however
/// many threads decode, they never take more than one that runs alone may. One that needs more than the usual share
/// waits until it can run alone, and those that come after it wait until it has run, so that neither kind waits for
/// ever.
class DecodingGate {
public:
    void enter(bool alone, std::size_t bytes) {
        std::unique_lock lock(mutex_);
        if (alone) {
            ++aloneWaiting_;
            turn_.wait(lock, [this] { return running_ == 0 && !aloneRunning_; });
            --aloneWaiting_;
            aloneRunning_ = true;
        } else {
            turn_.wait(lock, [&] {
                return !aloneRunning_ && aloneWaiting_ == 0 &&
                       (running_ == 0 || reserved_ + bytes <= textures::largerShare());
            });
            ++running_;
            reserved_ += bytes;
        }
    }

    void leave(bool alone, std::size_t bytes) {
        {
            const std::lock_guard lock(mutex_);
            if (alone) {
                aloneRunning_ = false;
            } else {
                --running_;
                reserved_ -= bytes;
            }
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    int running_ = 0;
    std::size_t reserved_ = 0;
    int aloneWaiting_ = 0;
    bool aloneRunning_ = false;
};

DecodingGate& gate() {
    static auto* gate = new DecodingGate;
    return *gate;
}

}  // namespace

Turn::Turn(bool alone, std::size_t bytes, bool enters) : alone_(alone), bytes_(bytes), enters_(enters) {
    if (enters_) gate().enter(alone_, bytes_);
}

Turn::~Turn() {
    if (enters_) gate().leave(alone_, bytes_);
}

namespace {

/// What a decoding that failed for a cause that passes found, which the log says.
Decoded failed(const std::string& path, const char* why) {
    log("Cannot decode the picture %s for now (%s); it is tried again later", path.c_str(), why);
    Decoded out;
    out.verdict = Verdict::failed;
    return out;
}

Decoded decodeFile(const std::string& path, int halvings, const Header* expected, const std::atomic<bool>* wanted) {
    Decoded out;
    const File file = open(path);
    // A want of memory or of descriptors, for which the system cannot open it for now, says nothing of the file.
    if (!file && (errno == ENOMEM || errno == EMFILE || errno == ENFILE)) {
        return failed(path, std::generic_category().message(errno).c_str());
    }
    if (!file) return out;
    const std::optional<FileIdentity> identity = identityOf(file.get());
    const bool same = expected && identity == expected->identity;
    out.header = same ? *expected : readHeader(file.get());
    const Header& header = out.header;
    // A file that took the path since shows in place of the one before only as a picture of the same sides.
    if (expected && !same &&
        (!header.decoder || header.shownWidth() != expected->shownWidth() ||
         header.shownHeight() != expected->shownHeight())) {
        out.verdict = Verdict::replaced;
        return out;
    }
    if (!header.decoder) return out;
    // A check is decoded about as finely as a row draws it.
    if (halvings < 0) {
        const int side = std::max(header.width, header.height);
        for (halvings = 0; halvings < 16 && (side >> halvings) > checkedSide;) ++halvings;
    }
    out.halvings = halvings;
    if (!withinLimits(header)) {
        out.verdict = Verdict::refused;
        return out;
    }
    // One that needs more than the usual share runs alone.
    const bool alone = header.decodeBytes > textures::usualShare();
    const Turn turn(alone, std::max(header.decodeBytes, leastReserved()), alone || wanted);
    if (wanted && !*wanted) return out;
    std::rewind(file.get());
    Reading reading = header.decoder->decode(file.get(), path, header, halvings,
                                             alone ? textures::largerShare() : textures::usualShare());
    if (!reading.image) {
        // Written over where it stands, it no longer holds what its header told.
        if (identityOf(file.get()) != identity) {
            out.verdict = Verdict::replaced;
        } else if (reading.unsupported) {
            out.verdict = Verdict::unsupported;
        }
        return out;
    }
    out.image = turned(std::move(*reading.image), header.orientation);
    out.verdict = Verdict::decoded;
    return out;
}

}  // namespace

Decoded decode(const std::string& path, int halvings, const Header* expected, const std::atomic<bool>* wanted) {
    try {
        return decodeFile(path, halvings, expected, wanted);
    } catch (const std::exception& error) {
        // A want of memory, from any allocation of the decoding or of its library, says nothing of the file; nor does
        // whatever else a library throws, which is then tried again too rather than have a sound file removed.
        return failed(path, error.what());
    }
}

void logRefusal(const std::string& path, const Header& header) {
    log("Refused the picture %s of %d x %d pixels", path.c_str(), header.width, header.height);
}

}  // namespace engine::pictures
