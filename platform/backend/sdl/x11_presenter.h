// Puts a window's framebuffer on its X11 window with XPutImage. SDL's window surface makes a
// round trip to the server (XSync) after every update, which is most of what an idle player
// with a ticking display costs; XPutImage copies the pixels into Xlib's request buffer, so
// nothing waits for the server. A copy of the framebuffer is kept to answer exposes.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "gpi/surface.h"

namespace pm::backend::sdl {

class X11Presenter {
public:
    // Null when the window is not on X11 or its visual does not take 24-bit 0xRRGGBB pels.
    static std::unique_ptr<X11Presenter> For(SDL_Window* window);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Takes the rectangles (top-down, inside the framebuffer) into the copy, and puts them on
    // the window when `show` (all of it when the framebuffer changed size).
    void Update(const gpi::Surface& framebuffer, const std::vector<SDL_Rect>& rects, bool show);
    // Puts the whole copy on the window (after an expose or a map).
    void Refresh();

private:
    struct Impl;
    explicit X11Presenter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::backend::sdl
