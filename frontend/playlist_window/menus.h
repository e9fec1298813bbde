// The playlist window's two popup menus: which items are enabled for a row, the menu at the
// pointer, and the keys that run an item only while it is enabled.
#pragma once

#include "pm/win.h"

struct PlaylistRow;

// Whether a menu item (submenus included) has the attribute (MIA_ bits), and setting it.
bool ItemHas(HWND menu, USHORT item, USHORT attribute);
void SetItem(HWND menu, USHORT item, USHORT attribute, bool on);

// Loads the two copies of the popup menu; the one for empty space has the row commands
// disabled for good.
void LoadPlaylistMenus(HWND client);

// Sets ContextRow and the items of the menu for the row (or empty space) and returns that
// menu. With showEmphasis the row, or the whole selection it belongs to, is marked as the
// menu's source.
HWND PrepareMenu(PlaylistRow* row, bool showEmphasis);

// The popup menu for the row under the pointer (or empty space), at the pointer.
void OpenPopupMenu(PlaylistRow* row);

// A menu closed: the source marks go.
void ClearSourceEmphasis();

// A key's form of a menu item: the item's command runs when the item is enabled for the
// first selected row.
void RunKeyForm(USHORT keyCommand);
