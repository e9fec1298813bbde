// Bitmaps made from decoded images, for the areas above the graphics layer (resource bitmaps).
#pragma once

#include "gpi/surface.h"
#include "pm/types.h"

namespace pm::gpi {

// A new bitmap holding `image` stretched to lWidth x lHeight (0: the image's own size), for
// use with `hps`; NULLHANDLE for an unknown PS or a size a bitmap may not have.
HBITMAP BitmapFromImage(HPS hps, const Surface& image, LONG lWidth, LONG lHeight);

}  // namespace pm::gpi
