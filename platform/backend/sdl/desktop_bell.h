// The desktop's bell. On X11 it is the server's bell (XBell), reached through the libX11 SDL
// already loaded, so the layer does not link X11 itself. Other video drivers offer no bell
// SDL can reach; there WinAlarm stays silent rather than play through the audio device,
// which belongs to the player.
#pragma once

#include <SDL.h>

#include <memory>

namespace pm::backend::sdl {

class DesktopBell {
public:
    // Rings on the display of `window`, `percent` (-100..100) relative to the base volume.
    // Returns false when this display has no bell to ring.
    bool Ring(SDL_Window* window, int percent);

private:
    struct Unload {
        void operator()(void* handle) const { SDL_UnloadObject(handle); }
    };
    using BellFn = int (*)(void* display, int percent);
    using FlushFn = int (*)(void* display);

    bool Load();

    std::unique_ptr<void, Unload> libX11_;
    BellFn bell_ = nullptr;
    FlushFn flush_ = nullptr;
};

}  // namespace pm::backend::sdl
