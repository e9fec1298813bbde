// The decoder thread's priority: the front end's priority value mapped to a niceness.
#pragma once

namespace engine::audio {

// The niceness for a priority value: 0..127 (class = value / 32: idle, normal, foreground,
// time critical; the remainder raises it within the class), plus 1000 while the front end
// scrolls its title (a little nicer, to leave it time). The automatic value gives the base.
int NicenessForPriority(int value, int baseNiceness);

// Gives the calling thread the niceness, or the nearest one an unprivileged user may take;
// returns the niceness it has afterwards.
int ApplyThreadNiceness(int niceness);

// The calling thread's niceness.
int ThreadNiceness();

}  // namespace engine::audio
