// Painting helpers shared by the controls: a WM_PAINT scope in RGB mode, system colours as
// RGB values, and plain fills.
#pragma once

#include <cstdint>

#include "pm/gpi.h"
#include "pm/win.h"

namespace pm::ctl {

// WinBeginPaint .. WinEndPaint, with the PS switched to RGB colours.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HPS Ps() const { return hps_; }
    const RECTL& Update() const { return update_; }
    explicit operator bool() const { return hps_ != NULLHANDLE; }

private:
    HPS hps_ = NULLHANDLE;
    RECTL update_;
};

std::uint32_t SysRgb(LONG sysColor);
// A colour presentation parameter of the window (or its owners and parents) as RGB, else the
// system colour.
std::uint32_t PresRgb(HWND hwnd, ULONG presParam, LONG sysColor);
// A colour presentation parameter of this window only (not inherited, as a field is not
// coloured like the dialog around it), else the system colour.
std::uint32_t OwnRgb(HWND hwnd, ULONG presParam, LONG sysColor);
void Fill(HPS hps, const RECTL& rect, std::uint32_t rgb);
// A frame `width` pels wide just inside the rectangle.
void Outline(HPS hps, const RECTL& rect, std::uint32_t rgb, LONG width = 1);
RECTL Inset(const RECTL& r, LONG dx, LONG dy);
bool Intersects(const RECTL& a, const RECTL& b);

}  // namespace pm::ctl
