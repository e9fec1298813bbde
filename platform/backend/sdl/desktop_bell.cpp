#include "backend/sdl/desktop_bell.h"

#include <SDL_syswm.h>

namespace pm::backend::sdl {

bool DesktopBell::Load() {
    if (bell_) return true;
    libX11_.reset(SDL_LoadObject("libX11.so.6"));
    if (!libX11_) return false;
    bell_ = reinterpret_cast<BellFn>(SDL_LoadFunction(libX11_.get(), "XBell"));
    flush_ = reinterpret_cast<FlushFn>(SDL_LoadFunction(libX11_.get(), "XFlush"));
    if (bell_ && flush_) return true;
    bell_ = nullptr;
    libX11_.reset();
    return false;
}

bool DesktopBell::Ring(SDL_Window* window, int percent) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && Load()) {
        bell_(info.info.x11.display, percent);
        flush_(info.info.x11.display);
        return true;
    }
#endif
    return false;
}

}  // namespace pm::backend::sdl
