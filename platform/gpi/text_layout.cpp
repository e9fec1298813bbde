/*
 * Turns bytes into characters, then measures or draws them by walking the font's glyph advances.
 * DecodeText comes first, and its units feed both TextWidth and DrawCharacters. Both add up the
 * same advances, so the measured width equals the distance the pen moves.
 */
#include "gpi/text_layout.h"

namespace pm::gpi {
namespace {

// Length of the well-formed UTF-8 sequence at the start of the bytes, or 0 when there is none.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Rejects values written with too many bytes, such as E0 80 AF, which decodes to 0x2F but
    // needs at least 0x800 at that length, as well as surrogates.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    character = value;
    return length;
}

}  // namespace

std::vector<TextUnit> DecodeText(std::string_view bytes) {
    std::vector<TextUnit> units;
    units.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        // Starts as one byte standing for itself, so a failed decode still advances: E9 followed
        // by a plain letter stays U+00E9.
        TextUnit unit{static_cast<unsigned char>(bytes[at]), at, 1};
        if (unit.character >= 0x80) {
            char32_t decoded = 0;
            if (const std::size_t length = Utf8Sequence(bytes.substr(at), decoded); length > 0) {
                unit.character = decoded;
                unit.length = length;
            }
        }
        units.push_back(unit);
        at += unit.length;
    }
    return units;
}

LONG TextWidth(Font& font, std::span<const TextUnit> units) {
    LONG width = 0;
    for (const TextUnit& unit : units) width += font.GlyphOf(unit.character).advance;
    return width;
}

LONG DrawCharacters(const Canvas& canvas, Font& font, std::span<const TextUnit> units, POINTL start,
                    std::uint32_t rgb, Mix mix) {
    LONG pen = start.x;
    for (const TextUnit& unit : units) {
        const Glyph& glyph = font.GlyphOf(unit.character);
        const CoverageMask mask{glyph.coverage.data(), glyph.width, glyph.rows, glyph.width};
        // BlendMask wants the row of the top pel, hence the - 1: a glyph with top 7 and 7 rows
        // fills start.y to start.y + 6.
        BlendMask(canvas, pen + glyph.left, start.y + glyph.top - 1, mask, rgb, mix);
        pen += glyph.advance;
    }
    return pen;
}

}  // namespace pm::gpi
