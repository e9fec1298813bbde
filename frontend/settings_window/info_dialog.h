// The information dialog: what the program is, its version and where its settings live. At
// most one is open; it keeps its position in the settings.
#pragma once

#include "pm/win.h"

// The open information dialog, or NULLHANDLE.
inline HWND InfoDialogWindow = NULLHANDLE;

// Runs the dialog until the user closes it, or raises the open one.
void OpenInfoDialog();
