/*
 * Fonts are found by name through a table that is read once, on the first call of `named`, and
 * kept for the life of the process. Each table row leads to a FreeType face, and rows with the
 * same file and family share one `Font`, and so its cache of advances. Measuring and drawing both
 * pick the face through `faceFor`, so a character borrowed from the default font is as wide as the
 * glyph that is drawn.
 */
#include "platform/engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <map>
#include <sstream>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

namespace engine {
namespace {

constexpr char tableFile[] = "fonts/fonts.txt";

struct Row {
    std::string name, file, family, package;
};

std::string nextCell(std::istream& line) {
    std::string cell;
    // Takes the text up to the next bar, so "Title | a.ttf" gives "Title". For a blank cell the
    // search gives npos, which wraps to 0 and leaves "".
    std::getline(line >> std::ws, cell, '|');
    return cell.substr(0, cell.find_last_not_of(' ') + 1);
}

std::vector<Row> readTable() {
    std::vector<Row> rows;
    std::istringstream table(files::read(tableFile).value_or(""));
    for (std::string text; std::getline(table, text);) {
        std::istringstream line(text);
        // The braces run the four calls from left to right, which keeps the cells in the order of
        // the columns.
        if (!text.empty() && text[0] != '#')
            rows.push_back({nextCell(line), nextCell(line), nextCell(line), nextCell(line)});
    }
    if (rows.empty()) log("The font table %s is missing or empty; build the assets.", tableFile);
    return rows;
}

/// A collection file holds a face for each region.
FT_Face openFace(FT_Library library, const Row& row) {
    FT_Face face = nullptr;
    // An index past the last face fails to open, as does a missing file, and either ends the loop.
    for (FT_Long index = 0; FT_New_Face(library, row.file.c_str(), index, &face) == 0; ++index) {
        if (face->family_name && face->family_name == row.family) return face;
        FT_Done_Face(face);
    }
    log("The font \"%s\" is not in %s; install the package %s.", row.family.c_str(), row.file.c_str(),
        row.package.c_str());
    return nullptr;
}

struct Table {
    Table() {
        if (FT_Init_FreeType(&library) != 0) return;
        std::map<std::string, Font*> byFace;
        const std::vector<Row> rows = readTable();
        for (const Row& row : rows) {
            // A face that failed to open stays in the map as null, so later rows with it neither
            // try nor log again.
            const auto [entry, isNew] = byFace.try_emplace(row.file + '|' + row.family);
            if (FT_Face face = isNew ? openFace(library, row) : nullptr) entry->second = new Font(face);
            if (entry->second) byName[row.name] = entry->second;
            // The first row gives the default, which stays null if its face did not open.
            if (&row == &rows.front()) standard = entry->second;
        }
    }

    FT_Library library = nullptr;
    std::map<std::string, Font*> byName;
    Font* standard = nullptr;
};

}  // namespace

Font* Font::named(const std::string& name) {
    static const auto* table = new Table;
    const auto found = table->byName.find(name);
    return found == table->byName.end() ? table->standard : found->second;
}

float Font::ascent() const {
    return static_cast<float>(face_->ascender) / face_->units_per_EM;
}

float Font::descent() const {
    // FreeType counts the descender as negative below the baseline: -512 of 2048 units gives 0.25.
    return static_cast<float>(-face_->descender) / face_->units_per_EM;
}

FT_Face Font::faceFor(char32_t character) const {
    const Font* standard = named("");
    // Glyph index 0 means that the face lacks the character.
    return FT_Get_Char_Index(face_, character) || !standard ? face_ : standard->face_;
}

float Font::advance(char32_t character) {
    const auto [entry, isNew] = advances_.try_emplace(character);
    if (isNew) {
        FT_Face face = faceFor(character);
        FT_Fixed units = 0;
        // Unscaled units do not depend on the size that `rasterize` last set on the face.
        FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
        entry->second = static_cast<float>(units) / face->units_per_EM;
    }
    return entry->second;
}

Font::Bitmap Font::rasterize(char32_t character, float pixelsPerEm) {
    FT_Face face = faceFor(character);
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 13.5 pixels become 864.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelsPerEm * 64), 72, 72) != 0 ||
        FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    Bitmap bitmap{int(source.width), int(source.rows), face->glyph->bitmap_left, face->glyph->bitmap_top, {}};
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows lie `pitch` bytes apart, which can be more than the width, so they are copied one
        // by one without padding.
        const std::uint8_t* first = source.buffer + row * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
    }
    return bitmap;
}

}  // namespace engine
