#include "backend/sdl/desktop_bell.h"

#include <SDL_syswm.h>

#include "backend/sdl/x11_library.h"

namespace pm::backend::sdl {

bool RingDesktopBell(SDL_Window* window, int percent) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    const X11Library* x = X11Library::Get();
    if (!x) return false;
    x->Bell(info.info.x11.display, percent);
    x->Flush(info.info.x11.display);
    return true;
}

}  // namespace pm::backend::sdl
