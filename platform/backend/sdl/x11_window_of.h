// The X11 window behind an SDL window, for the parts of the backend that speak to X directly.
// Free of X's headers (their macros clash with ordinary names), so any file may include it.
#pragma once

#include <SDL.h>

struct _XDisplay;   // Xlib's Display

namespace pm::backend::sdl {

// The X11 window of `window` (and, when asked, the display SDL opened it on); 0 when the
// window is null or not on X11.
unsigned long X11WindowOf(SDL_Window* window, _XDisplay** display = nullptr);

}  // namespace pm::backend::sdl
