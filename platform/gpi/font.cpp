/*
 * Finds and opens fonts, derives their metrics in whole pels and renders characters into coverage
 * masks. A request, parsed from a name such as "10.Helv" or taken from FATTRS, goes to Font::Open,
 * which completes its size and returns a cached font or builds one from a matched file. The
 * constructor then settles the pel size through ComputeMetrics; fallback faces opened later for
 * missing characters are set to that same size. GlyphOf renders a character on first use and keeps
 * the result.
 */
#include "gpi/font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

#include FT_TRUETYPE_TABLES_H

namespace pm::gpi {
namespace {

// The classic face names the front end and the dialogs use, and what stands in for them here.
struct FaceAlias {
    std::string_view name;              // lower case
    std::vector<std::string> families;  // asked of fontconfig in this order
    bool characterCell = false;         // sized as a character cell, 8 x 16 unless told otherwise
};

const std::vector<FaceAlias>& Aliases() {
    static const std::vector<FaceAlias> aliases{
        {"system vio", {"DejaVu Sans Mono", "monospace"}, true},
        {"helv", {"sans-serif"}},
        {"helvetica", {"sans-serif"}},
        {"system proportional", {"sans-serif"}},
        {"warpsans", {"sans-serif"}},
        {"tms rmn", {"serif"}},
        {"times new roman", {"serif"}},
        {"courier", {"monospace"}},
        {"system monospaced", {"monospace"}},
    };
    return aliases;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

const FaceAlias* AliasOf(std::string_view faceName) {
    const std::string lower = Lower(faceName);
    for (const FaceAlias& alias : Aliases()) {
        if (alias.name == lower) return &alias;
    }
    return nullptr;
}

// Only the face's ending is lowered, so `suffix` must be passed in lower case. A face that
// consists of nothing but the suffix is left alone, so the name never becomes empty.
bool StripSuffix(std::string& face, std::string_view suffix) {
    if (face.size() <= suffix.size() || Lower(std::string_view(face).substr(face.size() - suffix.size())) != suffix) {
        return false;
    }
    face.resize(face.size() - suffix.size());
    return true;
}

// FreeType measures in 1/64 pel. A value of 65 is rounded up to 2 pels by Ceil26 and to the
// nearest, 1, by Round26.
constexpr LONG Ceil26(FT_Pos value) { return static_cast<LONG>((value + 63) >> 6); }
constexpr LONG Round26(FT_Pos value) { return static_cast<LONG>((value + 32) >> 6); }

void CopyName(char (&to)[32], std::string_view from) {
    // Leaves room for the terminator, so names longer than 31 bytes are cut.
    const std::size_t n = std::min(from.size(), sizeof(to) - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

std::optional<FontRequest> ParseFontNameSize(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) return std::nullopt;
    int points = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + dot, points);
    // The number must fill everything before the dot, so "1x.Helv" is refused, and it must lie
    // between 1 and 200.
    if (error != std::errc() || end != text.data() + dot || points <= 0 || points > 200) return std::nullopt;
    FontRequest request;
    request.pointSize = points;
    request.faceName = std::string(text.substr(dot + 1));
    // Repeated so that the suffixes may come in either order. "8.Helv.Bold.Italic" loses ".Italic"
    // in the first pass and ".Bold" in the second, leaving "Helv" with both flags set; the third
    // pass strips nothing and ends the loop.
    for (bool stripped = true; stripped;) {
        stripped = false;
        if (StripSuffix(request.faceName, ".bold")) stripped = request.bold = true;
        if (StripSuffix(request.faceName, ".italic")) stripped = request.italic = true;
    }
    return request;
}

FontRequest RequestFromAttrs(const FATTRS& attrs) {
    FontRequest request;
    // The length is bounded by the array, as a name that fills it has no terminator.
    request.faceName.assign(attrs.szFacename, strnlen(attrs.szFacename, sizeof(attrs.szFacename)));
    request.baselineExtent = attrs.lMaxBaselineExt;
    request.cellWidth = attrs.lAveCharWidth;
    request.bold = (attrs.fsSelection & FATTR_SEL_BOLD) != 0;
    request.italic = (attrs.fsSelection & FATTR_SEL_ITALIC) != 0;
    return request;
}

std::shared_ptr<Font> Font::Open(const FontRequest& asked) {
    FontRequest request = asked;
    const FaceAlias* alias = AliasOf(request.faceName);
    const bool cellFace = alias != nullptr && alias->characterCell;
    // Sizes are completed before the cache lookup, so a request that leaves them out shares its
    // font with one that spells out the same values.
    if (request.pointSize <= 0 && request.baselineExtent <= 0) {
        if (cellFace) {
            request.baselineExtent = 16;
            request.cellWidth = 8;
        } else {
            request.pointSize = 10;
        }
    }
    if (cellFace && request.baselineExtent > 0 && request.cellWidth <= 0) {
        // A cell without a width is half as wide as it is high: 20 pels high gives 10 wide.
        request.cellWidth = std::max<LONG>(1, request.baselineExtent / 2);
    }

    // The cache shares ownership, so a font stays open after its users let go. Failures are not
    // stored, so a face that could not be opened is tried again next time.
    static std::map<FontRequest, std::shared_ptr<Font>> cache;
    if (const auto it = cache.find(request); it != cache.end()) return it->second;

    std::vector<std::string> families{"sans-serif"};
    if (alias != nullptr) {
        families = alias->families;
    } else if (!request.faceName.empty()) {
        // A face without an alias is asked for by its own name first, with "sans-serif" left as
        // the second choice.
        families.insert(families.begin(), request.faceName);
    }
    const std::optional<FontFile> file = MatchFontFile(families, request.bold, request.italic);
    if (!file) return nullptr;
    FacePtr face = OpenFace(*file);
    if (face == nullptr) return nullptr;
    auto font = std::make_shared<Font>(request, std::move(face), *file);
    cache.emplace(request, font);
    return font;
}

Font::Font(const FontRequest& request, FacePtr face, const FontFile& file)
    : face_(std::move(face)), bold_(request.bold), italic_(request.italic) {
    FT_Select_Charmap(face_.get(), FT_ENCODING_UNICODE);
    ComputeMetrics(request, file);
}

void Font::SizeFace(FT_Face face) const {
    // At 72 dpi one point is one pel, so the size only has to be put into 1/64 units: 13.5 pels
    // become 864. The width of 0 makes it follow the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize_ * 64)), 72, 72);
}

void Font::ComputeMetrics(const FontRequest& request, const FontFile& file) {
    FT_Face face = face_.get();
    // Replaces a missing em size, which would otherwise be a division by zero.
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const double heightEm = std::max(0.5, (face->ascender - face->descender) / unitsPerEm);
    // A cell needs a fixed-width face; a proportional one found instead is sized by its baseline
    // extent alone.
    const bool cell = request.cellWidth > 0 && request.baselineExtent > 0 && FT_IS_FIXED_WIDTH(face);

    if (request.pointSize > 0) {
        pixelSize_ = request.pointSize * kDotsPerInch / 72.0;
        SizeFace(face);
    } else if (cell) {
        // Whole pels keep the hinted strokes sharp; shrink until the advance fits the cell.
        const double advanceEm = std::max(0.1, face->max_advance_width / unitsPerEm);
        // For an 8 x 16 cell, a face 1.25 em high with an advance of 0.6 em allows 12.8 pels by
        // height and 13.3 by width, so it starts at 12.
        pixelSize_ = std::max(1.0, std::floor(std::min(request.baselineExtent / heightEm, request.cellWidth / advanceEm)));
        // Hinting can widen the advance, so the sized face is measured on each turn. The loop ends
        // at 1 pel at the latest, with the face left at the size accepted.
        for (;; pixelSize_ -= 1) {
            SizeFace(face);
            if (pixelSize_ <= 1 || Round26(face->size->metrics.max_advance) <= request.cellWidth) break;
        }
        cellWidth_ = request.cellWidth;
    } else {
        pixelSize_ = std::max(1.0, request.baselineExtent / heightEm);
        // Steps down by quarter pels until the rounded-up ascent and descent together fit.
        // FreeType's descender is negative below the baseline, hence the sign change.
        for (;; pixelSize_ -= 0.25) {
            SizeFace(face);
            const FT_Size_Metrics& m = face->size->metrics;
            if (pixelSize_ <= 1 || Ceil26(m.ascender) + Ceil26(-m.descender) <= request.baselineExtent) break;
        }
    }

    const FT_Size_Metrics& m = face->size->metrics;
    const double scale = pixelSize_ / unitsPerEm;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    metrics_ = {};
    CopyName(metrics_.szFamilyname, file.family);
    CopyName(metrics_.szFacename, request.faceName);
    metrics_.lEmHeight = static_cast<LONG>(std::lround(pixelSize_));
    if (cell) {
        // The descent is capped at half the cell and the ascent takes the rest, so the two add up
        // to the requested extent: 16 with a descent of 3 leaves 13.
        metrics_.lMaxDescender = std::min<LONG>(static_cast<LONG>(std::lround(-face->descender * scale)), request.baselineExtent / 2);
        metrics_.lMaxAscender = request.baselineExtent - metrics_.lMaxDescender;
        metrics_.lAveCharWidth = metrics_.lMaxCharInc = request.cellWidth;
    } else {
        metrics_.lMaxAscender = Ceil26(m.ascender);
        metrics_.lMaxDescender = Ceil26(-m.descender);
        metrics_.lMaxCharInc = Ceil26(m.max_advance);
        // Without a usable OS/2 table the average width is taken as half an em.
        const double average = os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth * scale : pixelSize_ / 2;
        metrics_.lAveCharWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(average)));
    }
    metrics_.lMaxBaselineExt = metrics_.lMaxAscender + metrics_.lMaxDescender;
    // The table holds sxHeight from version 2 on; before that half an em is used.
    metrics_.lXHeight = static_cast<LONG>(
        std::lround((os2 != nullptr && os2->version >= 2 && os2->sxHeight > 0 ? os2->sxHeight : unitsPerEm / 2) * scale));
    metrics_.lLowerCaseAscent = metrics_.lXHeight;
    metrics_.lLowerCaseDescent = metrics_.lMaxDescender;
    metrics_.lInternalLeading = std::max<LONG>(0, metrics_.lMaxBaselineExt - metrics_.lEmHeight);
    metrics_.lExternalLeading = cell ? 0 : std::max<LONG>(0, Round26(m.height) - metrics_.lMaxBaselineExt);
    metrics_.lEmInc = metrics_.lEmHeight;
    // In tenths of a point, so a 10-point request reports 100.
    metrics_.sNominalPointSize = static_cast<SHORT>(std::lround(pixelSize_ * 72.0 / kDotsPerInch * 10));
    metrics_.fsType = FT_IS_FIXED_WIDTH(face) ? FM_TYPE_FIXED : 0;
    metrics_.lUnderscoreSize = std::max<LONG>(1, static_cast<LONG>(std::lround(face->underline_thickness * scale)));
    // FreeType counts positions below the baseline as negative; the sign is turned, and the line
    // stays at least 1 pel below.
    metrics_.lUnderscorePosition = std::max<LONG>(1, static_cast<LONG>(std::lround(-face->underline_position * scale)));
}

// `index` is valid only with the face returned beside it, since glyph numbers differ between
// faces.
FT_Face Font::FaceWith(char32_t character, FT_UInt& index) {
    index = FT_Get_Char_Index(face_.get(), character);
    if (index != 0) return face_.get();
    auto known = fallbackOf_.find(character);
    if (known == fallbackOf_.end()) {
        FT_Face found = nullptr;
        if (const std::optional<FontFile> file = FontFileWith(character, bold_, italic_)) {
            // Keyed by path, so characters found in the same file share one sized face.
            FacePtr& face = fallbackFaces_[file->path];
            if (face == nullptr) {
                face = OpenFace(*file);
                if (face != nullptr) {
                    FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE);
                    SizeFace(face.get());
                }
            }
            found = face.get();
        }
        // A null face is stored too, so a character without a fallback is not searched for again.
        known = fallbackOf_.emplace(character, found).first;
    }
    if (known->second != nullptr) {
        index = FT_Get_Char_Index(known->second, character);
        if (index != 0) return known->second;
    }
    return face_.get();   // draws the face's own sign for a missing character
}

const Glyph& Font::GlyphOf(char32_t character) {
    if (const auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;
    // The entry is made before rendering, so a control character or a failed glyph is also
    // remembered and returned as it stands.
    Glyph& glyph = glyphs_[character];
    // Control characters take no room and show nothing.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return glyph;

    // Cell fonts are rendered in pure black and white, others with grey edges.
    const bool crisp = cellWidth_ > 0;
    FT_UInt index = 0;
    FT_Face face = FaceWith(character, index);
    const FT_Int32 load = crisp ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(face, index, load) != 0 ||
        FT_Render_Glyph(face->glyph, crisp ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_LIGHT) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = Round26(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    // Rows may be padded, so they are stepped through by pitch and not by width.
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            // Monochrome rows hold eight pels per byte, leftmost in the highest bit: x = 10 reads
            // bit 5 of byte 1. The bit becomes 0 or 255, like full grey coverage.
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
        }
    }
    if (crisp) {
        // Centres the glyph in its cell: an advance of 6 in a cell of 8 moves it right by 1. A
        // fallback glyph with an advance of 12 moves left by 2, and the text still advances by 8.
        glyph.left += (cellWidth_ - glyph.advance) / 2;
        glyph.advance = cellWidth_;
    }
    return glyph;
}

}  // namespace pm::gpi
