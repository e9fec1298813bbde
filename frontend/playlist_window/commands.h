// The playlist window's commands (WM_COMMAND): its popup menus' items, their key forms and the
// context menu key.
#pragma once

#include "pm/win.h"

void OnPlaylistCommand(USHORT command);
