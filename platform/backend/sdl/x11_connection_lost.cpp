#include "backend/sdl/x11_connection_lost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "backend/display_lost.h"
#include "backend/sdl/x11_library.h"

namespace pm::backend::sdl {
namespace {

[[noreturn]] int OnConnectionLost(Display*) {
    RunDisplayLostHandler();
    std::fputs("the connection to the X server is lost\n", stderr);
    // Xlib's own handler would call exit(), whose clean-up can wait for ever on what the other
    // threads of a process that lost its display still hold; none of it is needed any more.
    std::_Exit(1);
}

}  // namespace

void WatchX11ConnectionLoss() {
    static std::once_flag once;
    const char* driver = SDL_GetCurrentVideoDriver();
    const X11Library* x = X11Library::Get();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0 || x == nullptr) return;
    std::call_once(once, [x] { x->SetIOErrorHandler(OnConnectionLost); });
}

}  // namespace pm::backend::sdl
