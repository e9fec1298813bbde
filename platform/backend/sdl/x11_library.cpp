/*
 * Fills a table of Xlib function pointers at run time, so the backend can call X without linking
 * it. X11Library::Get runs Load on first use, and Load opens libX11 and has Look fetch each symbol
 * by name. The table is handed out whole or not at all, so a caller that gets a non-null pointer
 * may call every entry without checking it.
 */
#include "backend/sdl/x11_library.h"

#include <SDL.h>

namespace pm::backend::sdl {
namespace {

template <typename Fn>
bool Look(void* lib, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(lib, name));
    return fn != nullptr;
}

X11Library* Load() {
    // Kept loaded for the life of the process, as SDL keeps it.
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return nullptr;
    static X11Library x;
    // The chain stops at the first name that is missing. The half-filled table then stays behind
    // in the static and no caller sees it.
    if (Look(lib, "XBell", x.Bell) && Look(lib, "XFlush", x.Flush) && Look(lib, "XCreateGC", x.CreateGC) &&
        Look(lib, "XFreeGC", x.FreeGC) && Look(lib, "XPutImage", x.PutImage) &&
        Look(lib, "XGetWindowAttributes", x.GetWindowAttributes) && Look(lib, "XInitImage", x.InitImage) &&
        Look(lib, "XConnectionNumber", x.ConnectionFd) && Look(lib, "XEventsQueued", x.EventsQueued) &&
        Look(lib, "XSetTransientForHint", x.SetTransientForHint) && Look(lib, "XDeleteProperty", x.DeleteProperty) &&
        Look(lib, "XSetIOErrorHandler", x.SetIOErrorHandler) && Look(lib, "XOpenDisplay", x.OpenDisplay) &&
        Look(lib, "XCloseDisplay", x.CloseDisplay) && Look(lib, "XInternAtom", x.InternAtom) &&
        Look(lib, "XCreateSimpleWindow", x.CreateSimpleWindow) && Look(lib, "XDestroyWindow", x.DestroyWindow) &&
        Look(lib, "XChangeProperty", x.ChangeProperty) && Look(lib, "XGetWindowProperty", x.GetWindowProperty) &&
        Look(lib, "XFree", x.Free) && Look(lib, "XSendEvent", x.SendEvent) &&
        Look(lib, "XSetSelectionOwner", x.SetSelectionOwner) && Look(lib, "XConvertSelection", x.ConvertSelection) &&
        Look(lib, "XTranslateCoordinates", x.TranslateCoordinates) && Look(lib, "XSelectInput", x.SelectInput) &&
        Look(lib, "XNextEvent", x.NextEvent) && Look(lib, "XSetErrorHandler", x.SetErrorHandler)) {
        return &x;
    }
    SDL_UnloadObject(lib);
    return nullptr;
}

}  // namespace

const X11Library* X11Library::Get() {
    // A local static is set once, even with several threads calling. A null result is kept as
    // well, so a failed load is not tried again.
    static const X11Library* library = Load();
    return library;
}

}  // namespace pm::backend::sdl
