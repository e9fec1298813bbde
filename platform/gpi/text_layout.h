// Text as characters of a font: decoding, measuring and drawing one line.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "gpi/font.h"
#include "gpi/raster.h"

namespace pm::gpi {

struct TextUnit {
    char32_t character = 0;
    std::size_t offset = 0;   // where its bytes start in the text
    std::size_t length = 0;   // how many bytes it took
};

// UTF-8 where it is well-formed; every other byte stands for itself as Latin-1.
std::vector<TextUnit> DecodeText(std::string_view bytes);

LONG TextWidth(Font& font, std::span<const TextUnit> units);

// Draws the characters with the pen starting on the baseline at `start` (PS coordinates);
// returns where the pen ends.
LONG DrawCharacters(const Canvas& canvas, Font& font, std::span<const TextUnit> units, POINTL start,
                    std::uint32_t rgb, Mix mix);

}  // namespace pm::gpi
