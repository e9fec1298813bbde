// Tracking a rectangle with the pointer and the arrow keys (WinTrackRect's body), for frames
// that know which window they move.
#pragma once

#include "pm/track.h"

namespace pm::win {

// Tracks `info` (coordinates of `coords`). With `live`, a top-level window of this thread,
// that window is moved and sized along; otherwise an outline shows the rectangle. True when
// the user ended it (info.rclTrack holds the result), false when cancelled.
bool TrackRect(HWND coords, TRACKINFO& info, HWND live);

}  // namespace pm::win
