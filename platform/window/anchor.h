// Anchoring a thread to the layer: the body of WinInitialize and WinTerminate, which the
// layer's start-up (startup/) wraps so that a new desktop gets the control classes.
#pragma once

#include "pm/win.h"

namespace pm::win {

// The calling thread's anchor block, made when it has none. The first on a desktop makes
// the desktop and runs `onNewDesktop` on it (under the layer lock, before any other thread
// can use it). NULLHANDLE when no backend could be started.
HAB AnchorThread(void (*onNewDesktop)());
// The body of PmOpenDisplay: the display backend, installed before the first anchor block.
bool OpenDisplayBeforeAnchors();
// Gives the anchor block back; the last one takes the desktop down. FALSE for a wrong one.
BOOL ReleaseAnchor(HAB hab);

}  // namespace pm::win
