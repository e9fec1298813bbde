// Keeps a window above the window it belongs to, as the desktop's window manager does for a
// dialog over its program's main window. On X11 that is WM_TRANSIENT_FOR; SDL has no other
// video driver where it could be set and cleared again.
#pragma once

#include <SDL.h>

namespace pm::backend::sdl {

// Makes `window` belong to `owner`, or to nothing when `owner` is null. Returns false when
// the display has no such notion.
bool SetTransientOwner(SDL_Window* window, SDL_Window* owner);

}  // namespace pm::backend::sdl
