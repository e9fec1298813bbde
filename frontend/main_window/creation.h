// What the main window's creation builds.
#pragma once

#include "pm/win.h"

// Creation: the toolbar with the player's twelve elements, the popup menus and the display's
// first state. (The scroll timer runs while the title moves; the strip starts and stops it.)
void CreateMainToolbar(HWND window);
void LoadMainMenus(HWND window);
void StartMainDisplay();
