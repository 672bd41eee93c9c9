// Decodes picture files through the app's decoders, as a download is decoded for each size that it is drawn at, for
// the table that compares them with other decoders. Reads lines of "HALVINGS PATH" and writes, for each, the picture
// upright and premultiplied: "WIDTH HEIGHT\n" and its RGBA rows, or "0 0\n" for one that does not decode.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/engine/pictures/Decoding.h"

int main() {
    int halvings = 0;
    std::string path;
    while (std::cin >> halvings && std::getline(std::cin >> std::ws, path)) {
        const engine::pictures::Decoded decoded = engine::pictures::decode(path, halvings);
        const engine::Image* image = decoded.image ? &*decoded.image : nullptr;
        std::printf("%d %d\n", image ? image->width : 0, image ? image->height : 0);
        if (image) std::fwrite(image->pixels.data(), 1, image->pixels.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
