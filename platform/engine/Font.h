#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

/// One face of the font table ("fonts/fonts.txt" among the packed files). Measures are in ems, so that layout does not
/// depend on the scale at which a text is drawn. Fonts live as long as the process.
class Font {
public:
    /// Rows of coverage from the top, and where the top left lies from the pen, y up.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> coverage;
    };

    /// The default font for an unknown name. Null, after one log line that says what to install, when there is none.
    static Font* named(const std::string& name);

    explicit Font(FT_FaceRec_* face) : face_(face) {}

    float lineHeight() const { return ascent() + descent(); }
    float ascent() const;
    float descent() const;
    float advance(char32_t character);
    Bitmap rasterize(char32_t character, float pixelsPerEm);

private:
    /// This face, or the default font's when this one lacks the character.
    FT_FaceRec_* faceFor(char32_t character) const;

    FT_FaceRec_* face_;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace engine
