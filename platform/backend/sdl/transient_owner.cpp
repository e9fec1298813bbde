/*
 * Sets or deletes one X property on the window, then flushes, because Xlib could otherwise hold
 * the request in its buffer.
 */
#include "backend/sdl/transient_owner.h"

#include "backend/sdl/x11_library.h"
#include "backend/sdl/x11_window_of.h"

namespace pm::backend::sdl {

bool SetTransientOwner(SDL_Window* window, SDL_Window* owner) {
    const X11Library* x = X11Library::Get();
    Display* display = nullptr;
    const ::Window xwindow = X11WindowOf(window, &display);
    if (!x || !xwindow) return false;
    if (owner) {
        Display* ownerDisplay = nullptr;
        const ::Window xowner = X11WindowOf(owner, &ownerDisplay);
        // Leaves before any request is made, so an earlier hint stays as it was.
        if (!xowner) return false;
        x->SetTransientForHint(display, xwindow, xowner);
    } else {
        x->DeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    }
    x->Flush(display);
    return true;
}

}  // namespace pm::backend::sdl
