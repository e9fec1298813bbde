// The container demo: a framed window whose client is covered by a container of nine string
// columns (a song list's), split after the first, filled with rows of varied texts. The client
// answers the container as an application does (reallocating edited texts, source emphasis
// for the context menu) and, when asked, reports each notification on stdout as one line.
#pragma once

#include "pm/container.h"

namespace cnr_demo {

struct DemoWindow {
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    HWND cnr = NULLHANDLE;
};

// The frame at (x, y) of size cx x cy on the desktop, shown and active.
DemoWindow OpenDemo(HAB hab, LONG x, LONG y, LONG cx, LONG cy, int rows, bool report);
// The record at an index of item order, null past the end.
PRECORDCORE RecordAt(HWND cnr, int index);
// The texts the demo allocated, freed (call after the window is destroyed).
void FreeDemoTexts();

}  // namespace cnr_demo
