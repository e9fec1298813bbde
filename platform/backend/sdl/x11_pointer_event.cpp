/*
 * Reads the window and the root coordinates from the X event inside an SDL system message, each
 * kind through its own union member.
 */
#include "backend/sdl/x11_pointer_event.h"

#include <SDL_syswm.h>

namespace pm::backend::sdl {

std::optional<X11PointerEvent> X11PointerEventOf(const SDL_SysWMmsg& message) {
    // msg is a union, so its x11 part may be read only after this check.
    if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    switch (event.type) {
    case MotionNotify: return X11PointerEvent{event.xmotion.window, event.xmotion.x_root, event.xmotion.y_root};
    case ButtonPress:
    case ButtonRelease: return X11PointerEvent{event.xbutton.window, event.xbutton.x_root, event.xbutton.y_root};
    case EnterNotify:
    case LeaveNotify: return X11PointerEvent{event.xcrossing.window, event.xcrossing.x_root, event.xcrossing.y_root};
    default: return std::nullopt;
    }
}

}  // namespace pm::backend::sdl
