/*
 * Rings the X server's bell, or returns false without ringing when the X11 functions or the
 * window's X11 id are missing.
 */
#include "backend/sdl/desktop_bell.h"

#include "backend/sdl/x11_library.h"
#include "backend/sdl/x11_window_of.h"

namespace pm::backend::sdl {

bool RingDesktopBell(SDL_Window* window, int percent) {
    Display* display = nullptr;
    const X11Library* x = X11Library::Get();
    if (!x || X11WindowOf(window, &display) == 0) return false;
    x->Bell(display, percent);
    // Xlib buffers requests; unflushed, the bell could sound late.
    x->Flush(display);
    return true;
}

}  // namespace pm::backend::sdl
