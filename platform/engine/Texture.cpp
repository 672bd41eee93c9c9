#include "platform/engine/Texture.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/pictures/Budget.h"
#include "platform/engine/pictures/Decoding.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Pool.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

using pictures::cache;
using pictures::decode;
using pictures::Decoded;
using pictures::Header;
using pictures::identityOf;
using pictures::Verdict;

namespace {

/// Pictures of the app's own up to this many pixels are decoded whole when they are loaded, so that a file that does
/// not decode gives no texture and the holders of an evicted one keep what it showed; larger ones wait to be drawn.
constexpr std::int64_t smallPicture = 1024 * 1024;

/// The pause after a decoding that failed for a cause that passes, which doubles with each failure in a row, and the
/// longest: see the table of states.
constexpr double firstPause = 1;
constexpr double longestPause = 30;

bool isDownloaded(const std::string& path) {
    const std::string& writable = files::writablePath();
    return !writable.empty() && path.starts_with(writable);
}

/// What the file holds; nothing, which the log says, while memory is too short to read it, which says nothing of the
/// file.
std::optional<Header> headerOf(const std::string& path) {
    try {
        return pictures::readHeader(path);
    } catch (const std::bad_alloc& error) {
        log("Cannot read the picture %s for now (%s)", path.c_str(), error.what());
        return std::nullopt;
    }
}

}  // namespace

template <class Of>
auto* Texture::shownBeside(Of& state) {
    using Shown = decltype(&std::get<Refused>(state).shown);
    return std::visit(
        [](auto& now) -> Shown {
            if constexpr (requires { now.shown; }) {
                return &now.shown;
            } else {
                return nullptr;
            }
        },
        state);
}

Texture::Texture(std::string path, std::shared_ptr<const PictureHeader> header, bool offThread)
    : path_(std::move(path)),
      width_(header->shownWidth()),
      height_(header->shownHeight()),
      offThread_(offThread),
      header_(std::move(header)) {}

Texture::~Texture() {
    drop();
    budget().paused.erase(this);
    if (auto* underway = std::get_if<Underway>(&state_)) {
        underway->decoding->wanted = false;
        budget().waiting.erase(this);
    }
}

const Image* Texture::pixels(int halvings, int& heldHalvings) {
    lastUse_ = budget().tick();
    ask(std::max(halvings, 0));
    const Held* shown = held();
    heldHalvings = shown ? shown->halvings : 0;
    return shown ? &shown->image : nullptr;
}

void Texture::ask(int halvings) {
    if (paused()) return;
    if (offThread_) return askOffThread(halvings);
    askHere(halvings);
}

void Texture::askOffThread(int halvings) {
    if (std::holds_alternative<Refused>(state_)) return;
    if (const auto* underway = std::get_if<Underway>(&state_); underway && underway->decoding->halvings <= halvings) {
        return;
    }
    const Held* shown = held();
    if (!shown || shown->halvings > halvings) startDecoding(halvings);
}

void Texture::askHere(int halvings) {
    const Held* shown = held();
    if (!shown || shown->halvings > halvings) {
        if (const auto* underway = std::get_if<Underway>(&state_); underway && !underway->decoding->isReady()) {
            // One decoded early shows once it is in, rather than be read again in the frame; drawn smaller, it is
            // decoded anew as small, so that it holds about what it shows.
            const Decoding& decoding = *underway->decoding;
            if (decoding.halvings > halvings || (decoding.early && halvings > 0)) startDecoding(halvings);
            return;
        }
        // One decoded early is taken as it is when it is in; one decoded too coarsely is read here rather than wait
        // behind the downloads.
        takeDecoded();
        if (paused()) return;
        shown = held();
        if (!shown || shown->halvings > halvings) decodeInFrame(halvings);
    }
    if (auto* whole = std::get_if<Held>(&state_); whole && whole->early && halvings > whole->halvings) {
        // Decoded early and drawn smaller than that: decoded again as small on the pool, shown as it is meanwhile, so
        // that it comes to hold about what it shows.
        whole->early = false;
        startDecoding(halvings);
    }
}

void Texture::startDecoding(int halvings, bool early) {
    const int failed = failures();
    std::optional<Held> shown = takeShown();
    if (auto* underway = std::get_if<Underway>(&state_)) underway->decoding->wanted = false;
    auto decoding = std::make_shared<Decoding>();
    decoding->path = path_;
    decoding->halvings = std::max(halvings, 0);
    decoding->early = early;
    // A download may be replaced by a fresh one, of which this texture knows nothing.
    if (offThread_) decoding->header = header_;
    state_ = Underway{decoding, std::move(shown), failed};
    budget().waiting.insert(this);
    pictures::decodeOnPool(std::move(decoding));
}

bool Texture::decodingEnded() const {
    const auto* underway = std::get_if<Underway>(&state_);
    return underway && underway->decoding->isReady();
}

bool Texture::takeDecoded() {
    if (!decodingEnded()) return false;
    auto& [decoding, shown, failed] = std::get<Underway>(state_);
    const std::shared_ptr<Decoding> ended = std::move(decoding);
    std::optional<Held> before = std::move(shown);
    const int failedBefore = failed;
    budget().waiting.erase(this);
    Decoded result = ended->result.get();
    // A want of memory has said so where it came, and says nothing of the file.
    if (result.verdict == Verdict::failed) {
        postpone(std::move(before), failedBefore + 1);
        return true;
    }
    if (!result.image && offThread_ && ended->wanted) {
        refuse(std::move(before));
        // A fresh file in its place is the cache's to take in.
        if (result.verdict == Verdict::replaced) return true;
        // Sound, it would be fetched as it is again and again.
        if (result.verdict == Verdict::unsupported) {
            log("Cannot decode the picture %s, of a kind that is not read; it is kept", path_.c_str());
            return true;
        }
        log("Cannot decode the picture %s", path_.c_str());
        // Stored, it would never be fetched again; a fresh download may have taken its place meanwhile. The cache may
        // hold the last reference to this texture.
        const std::string path = path_;
        if (isDownloaded(path) && identityOf(path) == result.header.identity) {
            files::remove(path);
            textures::evict(path);
        }
        return true;
    }
    settle(std::move(before));
    if (result.image) {
        // A fresh file of the same sides may have taken the path.
        if (offThread_ && result.header.identity != header_->identity) {
            header_ = std::make_shared<const Header>(result.header);
        }
        hold({std::move(*result.image), ended->halvings, ended->early});
    }
    return true;
}

void Texture::decodeInFrame(int halvings) {
    Decoded result = decode(path_, halvings);
    if (result.image) return hold({std::move(*result.image), halvings});
    if (result.verdict == Verdict::failed) {
        const int failed = failures();
        return postpone(takeShown(), failed + 1);
    }
    hold({Image{1, 1, std::vector<std::uint8_t>(4, 0)}, 0});
}

void Texture::refuse(std::optional<Held> shown) {
    state_ = Refused{std::move(shown)};
}

void Texture::postpone(std::optional<Held> shown, int failures) {
    const double pause = std::min(firstPause * double(1 << std::min(failures - 1, 16)), longestPause);
    state_ = Postponed{std::move(shown), failures, clock::seconds() + pause};
    budget().paused.insert(this);
}

void Texture::hold(Held held) {
    drop();
    Budget& all = budget();
    all.holding.insert(this);
    all.bytes += held.image.pixels.size();
    if (std::holds_alternative<Underway>(state_) || std::holds_alternative<Refused>(state_)) {
        *shownBeside(state_) = std::move(held);
    } else {
        state_ = std::move(held);
    }
    all.trim();
}

void Texture::drop() {
    const std::optional<Held> shown = takeShown();
    if (!shown) return;
    Budget& all = budget();
    all.bytes -= shown->image.pixels.size();
    all.holding.erase(this);
    if (Renderer* renderer = Renderer::current()) renderer->forget(*this);
}

const Texture::Held* Texture::held() const {
    if (const auto* whole = std::get_if<Held>(&state_)) return whole;
    const std::optional<Held>* shown = shownBeside(state_);
    return shown && *shown ? &**shown : nullptr;
}

bool Texture::paused() const {
    const auto* postponed = std::get_if<Postponed>(&state_);
    return postponed && clock::seconds() + timeTolerance < postponed->until;
}

std::optional<double> Texture::pauseEnd() const {
    const auto* postponed = std::get_if<Postponed>(&state_);
    return postponed ? std::optional(postponed->until) : std::nullopt;
}

int Texture::failures() const {
    if (const auto* underway = std::get_if<Underway>(&state_)) return underway->failures;
    if (const auto* postponed = std::get_if<Postponed>(&state_)) return postponed->failures;
    return 0;
}

std::optional<Texture::Held> Texture::takeShown() {
    if (auto* whole = std::get_if<Held>(&state_)) {
        std::optional<Held> shown = std::move(*whole);
        state_ = Empty{};
        return shown;
    }
    std::optional<Held>* shown = shownBeside(state_);
    return shown ? std::exchange(*shown, std::nullopt) : std::nullopt;
}

void Texture::settle(std::optional<Held> shown) {
    if (shown) {
        state_ = std::move(*shown);
    } else {
        state_ = Empty{};
    }
}

std::size_t Texture::bytes() const {
    const Held* shown = held();
    return shown ? shown->image.pixels.size() : 0;
}

void Texture::holdChecked(Image pixels, int halvings) {
    if (std::holds_alternative<Empty>(state_)) hold({std::move(pixels), halvings});
}

bool Texture::decodeNow() {
    Decoded result = decode(path_, 0);
    if (result.image) {
        hold({std::move(*result.image), 0});
    } else if (result.verdict == Verdict::failed) {
        postpone(std::nullopt, 1);
    }
    return result.image || result.verdict == Verdict::failed;
}

void Texture::decodeEarly() {
    if (std::holds_alternative<Empty>(state_)) startDecoding(0, true);
}

const Image& Texture::image() {
    int held = 0;
    static const Image nothing;
    const Image* image = pixels(0, held);
    return image ? *image : nothing;
}

bool textures::isRefused(const std::string& path) {
    const std::optional<Header> header = headerOf(path);
    if (!header || !header->decoder || pictures::withinLimits(*header)) return false;
    pictures::logRefusal(path, *header);
    return true;
}

TexturePtr textures::load(const std::string& file) {
    if (file.empty()) return nullptr;
    auto& [byPath, pathOfName] = cache();
    if (const auto path = pathOfName.find(file); path != pathOfName.end()) {
        if (const auto entry = byPath.find(path->second); entry != byPath.end()) return entry->second;
    }

    const std::string path = files::locate(file);
    if (path.empty()) return nullptr;
    auto entry = byPath.find(path);
    if (entry == byPath.end()) {
        std::optional<Budget::Handed>& handed = budget().handed;
        const bool checked = handed && identityOf(path) == handed->header.identity;
        std::optional<Header> read = checked ? handed->header : headerOf(path);
        if (!read || !read->decoder) return nullptr;
        auto header = std::make_shared<const Header>(std::move(*read));
        if (!pictures::withinLimits(*header)) {
            pictures::logRefusal(path, *header);
            // Kept, it would be refused at every start again.
            if (isDownloaded(path)) files::remove(path);
            return nullptr;
        }
        const bool downloaded = isDownloaded(path);
        const bool small = std::int64_t(header->width) * header->height <= smallPicture;
        auto texture = std::make_shared<Texture>(path, std::move(header), downloaded);
        if (!downloaded && small && !texture->decodeNow()) return nullptr;
        if (checked) texture->holdChecked(std::move(handed->pixels), handed->halvings);
        // A large picture of the app's own is a screen's background, which the screen shows at about its size.
        if (!downloaded && !small) texture->decodeEarly();
        entry = byPath.try_emplace(path, std::move(texture)).first;
    }
    pathOfName[file] = path;
    return entry->second;
}

void textures::checkDecodes(const std::string& path, std::function<void(Judgement)> done) {
    auto check = std::make_shared<Decoding>();
    check->path = path;
    // Its header is read on the pool with its pixels.
    check->halvings = -1;
    check->done = std::move(done);
    budget().checks.push_back(check);
    pictures::decodeOnPool(std::move(check));
}

void textures::evict(const std::string& file) {
    auto& [byPath, pathOfName] = cache();
    // The file may be gone already, and then only its name can lead to the entry.
    std::erase_if(byPath, [&](const auto& entry) { return entry.first == file || entry.first.ends_with('/' + file); });
    pathOfName.erase(file);
}

void textures::beginFrame() {
    budget().frameStart = budget().clock;
}

std::size_t textures::decodedBytes() {
    return budget().bytes;
}

std::optional<double> textures::nextPauseEnd() {
    std::optional<double> first;
    for (const Texture* texture : budget().paused) {
        const std::optional<double> end = texture->pauseEnd();
        if (end && (!first || *end < *first)) first = end;
    }
    return first;
}

bool textures::pauseEnded() {
    const double now = clock::seconds();
    return std::erase_if(budget().paused, [&](const Texture* texture) {
               const std::optional<double> end = texture->pauseEnd();
               return !end || now + timeTolerance >= *end;
           }) > 0;
}

int textures::decodesUnderWay() {
    // Until what they gave is taken in, which follows on the main thread.
    return static_cast<int>(budget().waiting.size() + budget().checks.size());
}

int textures::decodesAwaited() {
    const Budget& all = budget();
    const auto early = std::ranges::count_if(cache().byPath, [&](const auto& entry) {
        const TexturePtr& texture = entry.second;
        return texture.use_count() == 1 && all.waiting.contains(texture.get()) && texture->lastUse() == 0;
    });
    return decodesUnderWay() - static_cast<int>(early);
}

void textures::finishDecodes() {
    pictures::waitForPool();
    budget().takeIn();
}

}  // namespace engine
