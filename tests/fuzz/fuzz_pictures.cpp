// A picture file from outside, through the decoder of its kind at every halving, under the app's own limits, as a
// download is judged and drawn: its header read first and handed on, and read again with the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/pictures/Decoder.h"
#include "platform/engine/pictures/Decoding.h"
#include "platform/engine/pictures/Limits.h"
#include "platform/engine/pictures/Sampler.h"

namespace {

/// A file in memory with a path, for the decoders that read one by its name.
int file() {
    static const int descriptor = memfd_create("picture", 0);
    return descriptor;
}

/// A JPEG holds no alpha: each of its pixels is opaque, however far it is reduced, and one that is not is a fault.
void expectOpaque(const engine::pictures::Decoded& decoded) {
    if (decoded.header.decoder != &engine::pictures::jpegDecoder || !decoded.image) return;
    const auto& pixels = decoded.image->pixels;
    for (std::size_t at = 3; at < pixels.size(); at += 4) {
        if (pixels[at] != 0xff) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::pictures;
    if (ftruncate(file(), 0) != 0 || pwrite(file(), data, size, 0) != static_cast<ssize_t>(size)) return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(file());
    const Header header = readHeader(path);
    if (!header.decoder || !withinLimits(header)) return 0;
    // As a check judges a download, and then as each size that it is drawn at decodes it.
    expectOpaque(decode(path, -1));
    const int most = possibleHalvings(header.width, header.height, 16);
    for (int halvings = 0; halvings <= most; ++halvings) expectOpaque(decode(path, halvings, &header));
    return 0;
}
