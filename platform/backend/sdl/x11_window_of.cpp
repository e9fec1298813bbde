/*
 * Gets the native handle from SDL; `display` is written only on success.
 */
#include "backend/sdl/x11_window_of.h"

#include <SDL_syswm.h>

namespace pm::backend::sdl {

unsigned long X11WindowOf(SDL_Window* window, Display** display) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    if (display) *display = info.info.x11.display;
    return info.info.x11.window;
}

}  // namespace pm::backend::sdl
