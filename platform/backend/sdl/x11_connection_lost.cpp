#include "backend/sdl/x11_connection_lost.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

#include "backend/display_lost.h"
#include "backend/sdl/x11_library.h"

namespace pm::backend::sdl {
namespace {

// SDL's own handler (or Xlib's), which ends the process.
XIOErrorHandler handlerBefore = nullptr;

int OnConnectionLost(Display* display) {
    RunDisplayLostHandler();
    return handlerBefore != nullptr ? handlerBefore(display) : 0;
}

}  // namespace

void WatchX11ConnectionLoss() {
    static std::once_flag once;
    const char* driver = SDL_GetCurrentVideoDriver();
    const X11Library* x = X11Library::Get();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0 || x == nullptr) return;
    std::call_once(once, [x] { handlerBefore = x->SetIOErrorHandler(OnConnectionLost); });
}

}  // namespace pm::backend::sdl
