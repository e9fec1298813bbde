// A 32-bit pixel buffer: top-level window framebuffers, memory bitmaps and decoded images.
#pragma once

#include <cstdint>
#include <vector>

#include "pm/types.h"

namespace pm::gpi {

// Pixels are 0x00RRGGBB, stored top row first. Callers use the layer's bottom-up
// coordinates through At(x, y), where y = 0 is the bottom row.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0) { Resize(w, h, fill); }

    void Resize(int w, int h, std::uint32_t fill = 0) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(static_cast<std::size_t>(width) * height, fill);
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(height - 1 - y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(height - 1 - y) * width + x]; }
};

}  // namespace pm::gpi
