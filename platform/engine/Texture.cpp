#include "platform/engine/Texture.h"

#include <algorithm>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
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

bool isDownloaded(const std::string& path) {
    const std::string& writable = files::writablePath();
    return !writable.empty() && path.starts_with(writable);
}

}  // namespace

Texture::Texture(std::string path, std::shared_ptr<const PictureHeader> header, bool offThread)
    : path_(std::move(path)),
      width_(header->shownWidth()),
      height_(header->shownHeight()),
      offThread_(offThread),
      header_(std::move(header)) {}

Texture::~Texture() {
    drop();
    if (decoding_) {
        decoding_->wanted = false;
        budget().waiting.erase(this);
    }
}

void Texture::hold(Image image, int halvings) const {
    drop();
    Budget& all = budget();
    image_ = std::move(image);
    halvings_ = halvings;
    decoded_ = true;
    all.holding.insert(this);
    all.bytes += image_.pixels.size();
    all.trim();
}

void Texture::startDecoding(int halvings) const {
    if (decoding_) decoding_->wanted = false;
    decoding_ = std::make_shared<Decoding>();
    decoding_->path = path_;
    decoding_->halvings = std::max(halvings, 0);
    // A download may be replaced by a fresh one, of which this texture knows nothing.
    if (offThread_) decoding_->header = header_;
    budget().waiting.insert(this);
    pictures::decodeOnPool(decoding_);
}

bool Texture::takeDecoded() const {
    if (!decoding_ || !decoding_->isReady()) return false;
    const std::shared_ptr<Decoding> decoding = std::move(decoding_);
    budget().waiting.erase(this);
    Decoded result = decoding->result.get();
    if (result.image) {
        // A fresh file of the same sides may have taken the path.
        if (offThread_ && result.header.identity != header_->identity) {
            header_ = std::make_shared<const Header>(result.header);
        }
        hold(std::move(*result.image), decoding->halvings);
        wholeFromEarly_ = decoding->early;
    } else if (offThread_ && decoding->wanted) {
        failed_ = true;
        // A failure of memory has said so where it came; a fresh file in its place is the cache's to take in.
        if (result.verdict == Verdict::failed || result.verdict == Verdict::replaced) return true;
        log("Cannot decode the picture %s", path_.c_str());
        // Stored, it would never be fetched again; a fresh download may have taken its place meanwhile. The cache may
        // hold the last reference to this texture.
        const std::string path = path_;
        if (isDownloaded(path) && identityOf(path) == result.header.identity) {
            files::remove(path);
            textures::evict(path);
        }
    }
    return true;
}

const Image* Texture::pixels(int halvings, int& heldHalvings) const {
    budget().use(*this);
    halvings = std::max(halvings, 0);
    const bool coarser = !decoded_ || halvings_ > halvings;
    if (offThread_) {
        const bool finerUnderWay = decoding_ && decoding_->halvings <= halvings;
        if (coarser && !failed_ && !finerUnderWay) startDecoding(halvings);
        heldHalvings = halvings_;
        return decoded_ ? &image_ : nullptr;
    }
    if (coarser && decoding_ && !decoding_->isReady()) {
        // One decoded early shows once it is in, rather than be read again in the frame; drawn smaller, it is decoded
        // anew as small, so that it holds about what it shows.
        if (decoding_->halvings > halvings || (decoding_->early && halvings > 0)) startDecoding(halvings);
        heldHalvings = halvings_;
        return decoded_ ? &image_ : nullptr;
    }
    if (coarser) {
        // One decoded early is taken as it is when it is in; one decoded too coarsely is read here rather than wait
        // behind the downloads.
        if (decoding_ && !decoding_->isReady()) {
            decoding_->wanted = false;
            decoding_.reset();
            budget().waiting.erase(this);
        }
        if (!takeDecoded() || !decoded_ || halvings_ > halvings) {
            std::optional<Image> image = decode(path_, halvings).image;
            hold(image ? std::move(*image) : Image{1, 1, std::vector<std::uint8_t>(4, 0)}, image ? halvings : 0);
        }
    }
    if (wholeFromEarly_ && !decoding_ && halvings > halvings_) {
        // Decoded early and drawn smaller than that: decoded again as small on the pool, shown as it is meanwhile, so
        // that it comes to hold about what it shows.
        wholeFromEarly_ = false;
        startDecoding(halvings);
    }
    heldHalvings = halvings_;
    return &image_;
}

bool Texture::decodeNow() {
    std::optional<Image> image = decode(path_, 0).image;
    if (image) hold(std::move(*image), 0);
    return image.has_value();
}

void Texture::decodeEarly() {
    if (decoded_ || decoding_) return;
    startDecoding(0);
    decoding_->early = true;
}

const Image& Texture::image() const {
    int held = 0;
    static const Image nothing;
    const Image* image = pixels(0, held);
    return image ? *image : nothing;
}

void Texture::drop() const {
    if (!decoded_) return;
    Budget& all = budget();
    all.bytes -= image_.pixels.size();
    all.holding.erase(this);
    image_ = {};
    decoded_ = false;
    if (Renderer* renderer = Renderer::current()) renderer->forget(*this);
}

bool textures::isRefused(const std::string& path) {
    const Header header = pictures::readHeader(path);
    if (!header.decoder || pictures::withinLimits(header)) return false;
    pictures::logRefusal(path, header);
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
        const Header* handed = budget().handed;
        auto header = std::make_shared<const Header>(
            handed && identityOf(path) == handed->identity ? *handed : pictures::readHeader(path));
        if (!header->decoder) return nullptr;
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

int textures::decodesUnderWay() {
    // Until what they gave is taken in, which follows on the main thread.
    return static_cast<int>(budget().waiting.size() + budget().checks.size());
}

int textures::decodesAwaited() {
    const Budget& all = budget();
    const auto early = std::ranges::count_if(cache().byPath, [&](const auto& entry) {
        const TexturePtr& texture = entry.second;
        return texture.use_count() == 1 && all.waiting.contains(texture.get()) && !Budget::everDrawn(*texture);
    });
    return decodesUnderWay() - static_cast<int>(early);
}

void textures::finishDecodes() {
    pictures::waitForPool();
    budget().takeIn();
}

}  // namespace engine
