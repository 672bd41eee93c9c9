#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/pictures/Image.h"
#include "platform/engine/pictures/Limits.h"

namespace engine {

struct Decoding;
struct PictureHeader;

/// A picture in a file, of the size that its header gives (turned upright), one pixel to a point. Its pixels are
/// decoded when it is first drawn, only as finely as it is drawn, and they may be let go of while it is not drawn and
/// read again from the file when it is.
///
/// A picture decoded off the main thread (a download's) shows nothing, or what it held before, until its pixels are
/// taken in at the start of a later step; the app's own pictures are decoded on the spot.
///
/// Its state is one of five: `Empty`, holding nothing; `Held`, holding pixels at so many halvings, from a decoding
/// started early or not; `Underway`, a decoding at so many halvings, early or not, while it shows what it held before,
/// if anything; `Postponed`, after a decoding that failed for a cause that passes, such as a want of memory, while it
/// shows what it held before, if anything; and `Refused`, a download whose file failed to decode off the main thread,
/// which shows what it held before, if anything, and starts no decoding again. A decoding that fails for a cause that
/// passes leaves it Postponed, and one Postponed decodes nothing until its pause is over. Each change is one function:
///
/// | change          | from                    | to                                                                  |
/// |-----------------|-------------------------|---------------------------------------------------------------------|
/// | `startDecoding` | any but Refused         | Underway, showing what it showed; one under way is no longer wanted |
/// | `takeDecoded`   | Underway, once it ended | Held with what it gave; else Postponed, Refused or what it showed   |
/// | `decodeInFrame` | Empty, Held, Postponed  | Held; else Postponed, or one clear pixel for a broken file          |
/// | `decodeNow`     | Empty                   | Held; else Postponed, or Empty for a broken file                    |
/// | `holdChecked`   | Empty                   | Held with what the check of its download gave                       |
/// | `hold`          | Empty, Held, Postponed  | Held with the pixels given; Underway and Refused stay, showing them |
/// | `drop`          | Held                    | Empty; the others stay, showing nothing                             |
///
/// The pause is a second after the first failure and doubles with each one in a row, up to half a minute: memory that
/// the app's own decodings and pictures held comes back within a frame or two of their end, while a shortage that lasts
/// costs a failed decoding only so often. Its end wakes the frame loop once, for a frame that draws it again, so that
/// it shows on a screen where nothing else changes.
class Texture {
public:
    Texture(std::string path, std::shared_ptr<const PictureHeader> header, bool offThread = false);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size size() const { return {static_cast<double>(width_), static_cast<double>(height_)}; }
    /// The whole picture, premultiplied, halved at most `halvings` times and as often as it can be without reading
    /// more of the file; `heldHalvings` tells how often. A file that has gone or broken since gives one clear pixel.
    /// Null while a picture decoded off the main thread, or one of the app's own decoded early, has nothing to show
    /// yet, or while one whose decoding failed for want of memory waits to be read again. Asking may start a decoding,
    /// or decode in the frame.
    const Image* pixels(int halvings, int& heldHalvings);
    /// At full size; for one decoded off the main thread, what it holds now.
    const Image& image();
    /// Whether it has pixels to show.
    bool hasPixels() const { return held() != nullptr; }
    std::size_t bytes() const;
    /// Lets go of the pixels; they are read again when next asked for. A decoding under way goes on.
    void drop();
    /// Holds what a check of its file decoded, halved so many times, as if it had decoded it itself; only while it
    /// holds nothing.
    void holdChecked(Image pixels, int halvings);
    /// Reads the whole picture on the spot; false when its file does not decode. One that fails for want of memory is
    /// read again when it is drawn after its pause.
    bool decodeNow();
    /// Starts to read the whole picture off the main thread, for one that is drawn at about its size soon, so that the
    /// frame that first shows it need not wait as long. Its pixels count within the budget as soon as they are in.
    void decodeEarly();

    /// When its pixels were last asked for, on the budget's clock; 0 before they ever were.
    std::uint64_t lastUse() const { return lastUse_; }
    /// Whether the decoding under way has ended, and what it gave waits to be taken in.
    bool decodingEnded() const;
    /// When its pause after a decoding that failed for a cause that passes ends, on the engine's clock; nothing
    /// outside one.
    std::optional<double> pauseEnd() const;
    /// Takes in what the decoding under way gave; false while it is still under way. A download whose file no longer
    /// decodes may be evicted from the cache here, which may hold the last reference to it.
    bool takeDecoded();

private:
    struct Held {
        Image image;
        int halvings = 0;
        /// Given by a decoding started early, before it was first drawn.
        bool early = false;
    };
    struct Empty {};
    struct Underway {
        std::shared_ptr<Decoding> decoding;
        std::optional<Held> shown;
        /// The decodings before it that failed in a row for a cause that passes.
        int failures = 0;
    };
    struct Postponed {
        std::optional<Held> shown;
        /// The decodings that failed in a row for a cause that passes.
        int failures = 1;
        /// When its pause is over, on the engine's clock.
        double until = 0;
    };
    struct Refused {
        std::optional<Held> shown;
    };
    using State = std::variant<Empty, Held, Underway, Postponed, Refused>;

    /// Does what drawing it at that size asks: nothing, or one of the transitions.
    void ask(int halvings);
    void askOffThread(int halvings);
    void askHere(int halvings);

    // The transitions.
    void startDecoding(int halvings, bool early = false);
    void decodeInFrame(int halvings);
    void refuse(std::optional<Held> shown);
    /// After a decoding that failed for a cause that passes, the `failures`th in a row.
    void postpone(std::optional<Held> shown, int failures);
    /// What it held comes to be held in place of what it showed, within whatever it does besides.
    void hold(Held held);

    const Held* held() const;
    /// What it shows beside a decoding, a pause or a refusal; null in Empty and Held.
    template <class Of>
    static auto* shownBeside(Of& state);
    /// Whether it is Postponed and its pause is not over.
    bool paused() const;
    /// How many decodings in a row have failed for a cause that passes.
    int failures() const;
    /// Takes what it shows out of the state, which it leaves without; the budget still counts it.
    std::optional<Held> takeShown();
    /// Leaves it with nothing under way, holding what it showed, or nothing.
    void settle(std::optional<Held> shown);

    std::string path_;
    int width_;
    int height_;
    bool offThread_;
    /// What the file held when it was loaded, or when a fresh one of the same sides that took its path was decoded.
    std::shared_ptr<const PictureHeader> header_;
    State state_;
    std::uint64_t lastUse_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// The cache of pictures. A bare name and its full path are one entry; misses are not kept. The decoded pixels of all
/// pictures together stay within a budget: past it, those drawn least recently are let go of first.
namespace textures {

/// Null for a file that is missing, holds no picture that we read (PNG, JPEG, GIF, BMP, WebP) whatever its extension,
/// or holds a picture past the limits, and while memory is too short to read its header; a picture past them in the
/// writable folder is removed. A small picture of the app's own is decoded at once and is null when it does not
/// decode; others are judged by their header until drawn. Pictures of the writable folder, which come from outside,
/// are decoded off the main thread; one that fails to decode there is removed, so that it is fetched anew, but for a
/// sound one of a kind that its decoder does not read, which is kept: fetched anew, it would not decode either.
TexturePtr load(const std::string& file);
/// Whether the file holds a picture whose header gives sides or pixels past the limits, or whose decoding would take
/// more than its share of memory; the log says so.
bool isRefused(const std::string& path);
/// What judging a file found: `later` when it could not be judged for now, for a cause that passes such as a want of
/// memory, which says nothing of the file.
enum class Judgement { decodes, broken, refused, later };
/// Reads the file's header and decodes the file off the main thread, reduced about as much as it may be drawn in a
/// row, and tells on the main thread whether it decodes, or is refused by the limits, which the log says, or could not
/// be judged for now. A `load` of the file within `done`, as it was or moved elsewhere, takes the header and the pixels
/// found rather than read the file again until it is drawn larger than a row.
void checkDecodes(const std::string& path, std::function<void(Judgement)> done);
/// How many decodings are queued or under way, or have ended and wait to be taken in.
int decodesUnderWay();
/// Those of them that a frame may soon wait for: all but the early ones of pictures that only the cache holds and
/// nothing has drawn yet.
int decodesAwaited();
/// Waits for every decoding under way and takes in its pixels, for a picture of the screen as a whole; never for a
/// frame.
void finishDecodes();
/// The next `load` reads the file again; those who hold the old texture keep it.
void evict(const std::string& file);
/// Pictures drawn in the frame that begins now are not let go of until it is over.
void beginFrame();
/// What all pictures hold decoded, in bytes.
std::size_t decodedBytes();
/// When the first of the pauses after decodings that failed for a cause that passes ends, on the engine's clock, for
/// the frame loop to wake then; nothing while no picture is in one that it has not woken for.
std::optional<double> nextPauseEnd();
/// Whether a pause has ended since this was last asked: a frame then draws the pictures, which decodes them again.
bool pauseEnded();

}  // namespace textures
}  // namespace engine
