// Font files found through fontconfig, and the FreeType faces opened from them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace pm::gpi {

struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The best installed file for a list of families (the first that fontconfig knows wins; it
// always finds some file while any font is installed).
std::optional<FontFile> MatchFontFile(const std::vector<std::string>& families, bool bold, bool italic);
// An installed file that has a glyph for the character, for text the chosen face cannot show.
std::optional<FontFile> FontFileWith(char32_t character, bool bold, bool italic);

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// A new face of a file (each sized font holds its own, as a face carries one size).
FacePtr OpenFace(const FontFile& file);

}  // namespace pm::gpi
