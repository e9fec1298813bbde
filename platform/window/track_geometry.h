// Where a tracked rectangle goes: the edges that move, the grid, the size limits and the
// boundary of a TRACKINFO, applied to an offset from the start. Pure arithmetic, no windows.
#pragma once

#include "pm/track.h"

namespace pm::win {

// The rectangle `start` with the TF_ edges of `info` moved by (dx, dy), snapped, limited in
// size and kept inside the boundary as the flags ask.
RECTL TrackedRect(const TRACKINFO& info, const RECTL& start, LONG dx, LONG dy);

}  // namespace pm::win
