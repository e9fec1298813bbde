// The main window's display modes, its size and its look while inactive.
#pragma once

#include "pm/win.h"

// Switches between normal (260 x 96) and condensed (260 x 32) display.
void SetDisplayMode(bool move, bool minimize);

// Brings the main frame to the top of the desktop, shown and restored.
void BringMainWindowForward();

void OnMainSize(HWND window, MPARAM mp2);
void OnMainActivate(HWND window, MPARAM mp1, MPARAM mp2);
