// Coordinates between the layer's desktop (origin lower left, y up) and SDL's screen and
// window coordinates (origin upper left, y down).
#pragma once

#include <SDL.h>

#include <optional>

#include "pm/types.h"

namespace pm::backend::sdl {

// Where SDL puts a window that covers `rect` on the desktop of the given height.
inline SDL_Rect ScreenRectOf(const RECTL& rect, LONG screenHeight) {
    return {rect.xLeft, screenHeight - rect.yTop, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom};
}

// The desktop rectangle of a window whose top-left corner SDL puts at screen point (x, y).
inline RECTL DesktopRectAt(int x, int y, SIZEL size, LONG screenHeight) {
    return {x, screenHeight - y - size.cy, x + size.cx, screenHeight - y};
}

// A pixel of an SDL window (x right, y down from its top-left corner; may lie outside it while
// the mouse is captured) on the desktop, for the window that covers `rect`.
inline POINTL DesktopPointOf(const RECTL& rect, int x, int y) { return {rect.xLeft + x, rect.yTop - 1 - y}; }

// A pixel of the SDL screen on the desktop.
inline POINTL DesktopPointOfScreen(int x, int y, LONG screenHeight) { return {x, screenHeight - 1 - y}; }

// A bottom-up framebuffer rectangle as a top-down SDL rectangle, clipped to width x height;
// none when nothing is left.
inline std::optional<SDL_Rect> SurfaceRectOf(const RECTL& r, int width, int height) {
    const LONG left = r.xLeft > 0 ? r.xLeft : 0;
    const LONG right = r.xRight < width ? r.xRight : width;
    const LONG bottom = r.yBottom > 0 ? r.yBottom : 0;
    const LONG top = r.yTop < height ? r.yTop : height;
    if (left >= right || bottom >= top) return std::nullopt;
    return SDL_Rect{left, height - top, right - left, top - bottom};
}

}  // namespace pm::backend::sdl
