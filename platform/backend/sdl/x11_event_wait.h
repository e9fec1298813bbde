// Waiting for X11 input without asking the server anything. SDL's own wait pumps its event
// loop first, about sixteen reads of the connection each turn even when nothing came, which is
// most of what a UI thread with a ticking display costs while it idles. Here the turn is one
// poll() on the X connection and a wake-up eventfd.
#pragma once

#include <SDL.h>

#include <memory>

namespace pm::backend::sdl {

class X11EventWait {
public:
    // Null when the window's display is not X11.
    static std::unique_ptr<X11EventWait> For(SDL_Window* window);
    ~X11EventWait();
    X11EventWait(const X11EventWait&) = delete;
    X11EventWait& operator=(const X11EventWait&) = delete;

    struct Result {
        bool input = false;   // X events to pump (maybe read already and queued by Xlib)
        bool woken = false;   // Wake() was called (and is now taken)
        bool other = false;   // `otherFd` can be read
    };
    // Blocks until X input, Wake(), input on `otherFd` (-1: none) or timeoutMs (-1: no
    // timeout); sends buffered requests first.
    Result Wait(int timeoutMs, int otherFd = -1);
    // Ends a Wait from any thread; one that comes before the Wait is kept.
    void Wake();

private:
    struct Impl;
    explicit X11EventWait(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::backend::sdl
