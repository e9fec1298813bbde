// The desktop's bell. On X11 it is the server's bell (XBell). Other video drivers offer no bell
// SDL can reach; there WinAlarm stays silent rather than play through the audio device, which
// belongs to the player.
#pragma once

#include <SDL.h>

namespace pm::backend::sdl {

// Rings on the display of `window`, `percent` (-100..100) relative to the base volume.
// Returns false when this display has no bell to ring.
bool RingDesktopBell(SDL_Window* window, int percent);

}  // namespace pm::backend::sdl
