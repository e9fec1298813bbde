// When SDL shows our windows through X11: a broken X connection runs the application's
// display-lost handler, then ends the process at once.
#pragma once

namespace pm::backend::sdl {

// Once per process, after SDL's video is up; nothing under other video drivers.
void WatchX11ConnectionLoss();

}  // namespace pm::backend::sdl
