#include "backend/sdl/transient_owner.h"

#include <SDL_syswm.h>

#include "backend/sdl/x11_library.h"

namespace pm::backend::sdl {
namespace {

// The X11 window of an SDL window, 0 when it is not on X11.
::Window X11WindowOf(SDL_Window* window, Display*& display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    display = info.info.x11.display;
    return info.info.x11.window;
}

}  // namespace

bool SetTransientOwner(SDL_Window* window, SDL_Window* owner) {
    const X11Library* x = X11Library::Get();
    Display* display = nullptr;
    const ::Window xwindow = X11WindowOf(window, display);
    if (!x || !xwindow) return false;
    if (owner) {
        Display* ownerDisplay = nullptr;
        const ::Window xowner = X11WindowOf(owner, ownerDisplay);
        if (!xowner) return false;
        x->SetTransientForHint(display, xwindow, xowner);
    } else {
        x->DeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    }
    x->Flush(display);
    return true;
}

}  // namespace pm::backend::sdl
