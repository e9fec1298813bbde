// The few Xlib calls the backend makes itself, looked up in the libX11 that SDL has loaded,
// so the layer does not link X11 and runs where SDL uses another video driver. Include only
// where X11 types are wanted: Xlib's macros (None, Bool, Status...) come with it.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pm::backend::sdl {

struct X11Library {
    int (*Bell)(Display*, int) = nullptr;
    int (*Flush)(Display*) = nullptr;
    GC (*CreateGC)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*FreeGC)(Display*, GC) = nullptr;
    int (*PutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    Status (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Status (*InitImage)(XImage*) = nullptr;
    int (*ConnectionFd)(Display*) = nullptr;   // XConnectionNumber
    int (*EventsQueued)(Display*, int) = nullptr;
    int (*SetTransientForHint)(Display*, Window, Window) = nullptr;
    int (*DeleteProperty)(Display*, Window, Atom) = nullptr;
    XIOErrorHandler (*SetIOErrorHandler)(XIOErrorHandler) = nullptr;
    // The desktop's drag and drop protocol, on a connection of its own.
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    Window (*CreateSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                 unsigned long) = nullptr;
    int (*DestroyWindow)(Display*, Window) = nullptr;
    int (*ChangeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*SetSelectionOwner)(Display*, Atom, Window, Time) = nullptr;
    int (*ConvertSelection)(Display*, Atom, Atom, Atom, Window, Time) = nullptr;
    Bool (*TranslateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    int (*SelectInput)(Display*, Window, long) = nullptr;
    int (*NextEvent)(Display*, XEvent*) = nullptr;
    XErrorHandler (*SetErrorHandler)(XErrorHandler) = nullptr;

    // Loaded once per process; null when libX11 or one of the calls cannot be had.
    static const X11Library* Get();
};

}  // namespace pm::backend::sdl
