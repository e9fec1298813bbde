// Makes the `sdl` backend known to the window manager, which picks it when a display is there.
#include "backend/backend.h"
#include "backend/sdl/sdl_backend.h"

namespace pm::backend::sdl {
namespace {

[[maybe_unused]] const bool registered = RegisterBackend("sdl", [] { return std::unique_ptr<Backend>(SdlBackend::Create(DeliverInput)); });

}  // namespace
}  // namespace pm::backend::sdl
