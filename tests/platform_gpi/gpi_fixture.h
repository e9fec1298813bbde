// Memory presentation spaces to draw into, and their pels as pictures of text.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "gpi/surface.h"
#include "pm/gpi.h"

namespace gpi_test {

// A memory PS in RGB mode with a white bitmap of cx x cy pels selected.
class MemoryPS {
public:
    MemoryPS(LONG cx, LONG cy) {
        dc_ = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        SIZEL size{cx, cy};
        ps_ = GpiCreatePS(0, dc_, &size, PU_PELS | GPIA_ASSOC | GPIT_MICRO);
        BITMAPINFOHEADER2 header;
        header.cx = static_cast<ULONG>(cx);
        header.cy = static_cast<ULONG>(cy);
        header.cPlanes = 1;
        header.cBitCount = 24;
        bitmap_ = GpiCreateBitmap(ps_, &header, 0, nullptr, nullptr);
        GpiSetBitmap(ps_, bitmap_);
        GpiCreateLogColorTable(ps_, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
        Clear(0xFFFFFF);
    }
    ~MemoryPS() {
        GpiSetBitmap(ps_, NULLHANDLE);
        GpiDeleteBitmap(bitmap_);
        GpiDestroyPS(ps_);
        DevCloseDC(dc_);
    }
    MemoryPS(const MemoryPS&) = delete;
    MemoryPS& operator=(const MemoryPS&) = delete;

    HPS ps() const { return ps_; }
    HBITMAP bitmap() const { return bitmap_; }
    LONG width() const { return width_; }

    void Clear(LONG rgb) {
        BITMAPINFOHEADER2 header;
        GpiQueryBitmapInfoHeader(bitmap_, &header);
        width_ = static_cast<LONG>(header.cx);
        height_ = static_cast<LONG>(header.cy);
        const RECTL all{0, 0, width_, height_};
        WinFillRect(ps_, &all, rgb);
    }
    LONG Pel(LONG x, LONG y) const {
        const POINTL p{x, y};
        return GpiQueryPel(ps_, &p);
    }
    // Rows top first; '#' where a pel is not white.
    std::string Picture() const {
        std::string text;
        for (LONG y = height_ - 1; y >= 0; --y) {
            for (LONG x = 0; x < width_; ++x) text += Pel(x, y) == 0xFFFFFF ? '.' : '#';
            text += '\n';
        }
        return text;
    }

private:
    HDC dc_ = NULLHANDLE;
    HPS ps_ = NULLHANDLE;
    HBITMAP bitmap_ = NULLHANDLE;
    LONG width_ = 0;
    LONG height_ = 0;
};

// The box around every pel that differs from the background; empty (xRight <= xLeft) when none.
inline RECTL InkBounds(const MemoryPS& m, LONG width, LONG height, LONG background = 0xFFFFFF) {
    RECTL ink{width, height, 0, 0};
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            if (m.Pel(x, y) == background) continue;
            ink.xLeft = std::min(ink.xLeft, x);
            ink.yBottom = std::min(ink.yBottom, y);
            ink.xRight = std::max(ink.xRight, x + 1);
            ink.yTop = std::max(ink.yTop, y + 1);
        }
    }
    return ink;
}

inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) (text += row) += '\n';
    return text;
}

}  // namespace gpi_test
