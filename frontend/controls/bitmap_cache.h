// The process-wide cache of button bitmaps: one loaded bitmap per resource id and size,
// shared by every button that shows it and deleted when the last one lets go.
// User-interface thread only.
#pragma once

#include "pm/gpi.h"

// The bitmap of resourceId from the player's resources stretched to width x height, one more
// use of a cached one when there is; null for id 0 or a failed load.
HBITMAP LoadCachedBitmap(ULONG resourceId, HPS ps, LONG width, LONG height);

// One use less; the bitmap is deleted with its last use. A bitmap the cache does not hold is
// deleted at once.
void ReleaseCachedBitmap(HBITMAP bitmap);
