// Sized fonts: a FreeType face at a pel size, its metrics and its rendered glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gpi/font_files.h"
#include "pm/gpi.h"

namespace pm::gpi {

// Point sizes are converted at this many pels per inch.
constexpr double kDotsPerInch = 96.0;
// The font of a presentation space whose window names none.
constexpr std::string_view kDefaultFontNameSize = "9.Helv";

struct FontRequest {
    std::string faceName;    // as the caller named it: "Helv", "System VIO", a fontconfig family
    double pointSize = 0;    // > 0: the size in points
    LONG baselineExtent = 0; // > 0 (and no point size): the maximum baseline extent in pels
    LONG cellWidth = 0;      // > 0 with a baseline extent on a monospaced face: a character cell
    bool bold = false;
    bool italic = false;

    auto operator<=>(const FontRequest&) const = default;
};

// A presentation-parameter font name: "8.Helv", optionally followed by ".Bold" and ".Italic".
std::optional<FontRequest> ParseFontNameSize(std::string_view text);
FontRequest RequestFromAttrs(const FATTRS& attrs);

struct Glyph {
    LONG advance = 0;   // pels to the next character
    LONG left = 0;      // from the pen to the first column of the coverage
    LONG top = 0;       // from the baseline up to the first row of the coverage
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;   // 0..255, top row first
};

class Font {
public:
    // Shared sized fonts: one per distinct request. Never null while any font is installed.
    static std::shared_ptr<Font> Open(const FontRequest& request);
    Font(const FontRequest& request, FacePtr face, const FontFile& file);

    const Glyph& GlyphOf(char32_t character);
    const FONTMETRICS& Metrics() const { return metrics_; }
    LONG Ascender() const { return metrics_.lMaxAscender; }
    LONG Descender() const { return metrics_.lMaxDescender; }

private:
    FT_Face FaceWith(char32_t character, FT_UInt& index);
    void SizeFace(FT_Face face) const;
    void ComputeMetrics(const FontRequest& request, const FontFile& file);

    FacePtr face_;
    bool bold_ = false;
    bool italic_ = false;
    double pixelSize_ = 0;
    LONG cellWidth_ = 0;     // > 0: every character is this wide and drawn without greys
    FONTMETRICS metrics_;
    std::unordered_map<std::string, FacePtr> fallbackFaces_;   // by file path
    std::unordered_map<char32_t, FT_Face> fallbackOf_;        // null: no installed face has it
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace pm::gpi
