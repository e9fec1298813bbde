// Where an X pointer event really happened on the screen.
//
// SDL reports pointer positions relative to the window. While the layer moves a window under
// the pointer (a title bar dragged), events the server made before a move reached it are
// relative to the old place, and a button's SDL event carries the last motion's position
// rather than its own. X's own events carry the position on the screen, which is right in
// every case.
#pragma once

#include <SDL.h>

#include <optional>

namespace pm::backend::sdl {

struct X11PointerEvent {
    unsigned long x11Window = 0;   // the window the event was reported to
    int screenX = 0;               // the pointer on the screen, origin top left
    int screenY = 0;
};

// The pointer position of an X pointer event (motion, press, release, crossing); none for
// other messages or other window systems. SDL hands the message on before the SDL event it
// becomes.
std::optional<X11PointerEvent> X11PointerEventOf(const SDL_SysWMmsg& message);

}  // namespace pm::backend::sdl
