// The pages of a notebook: inserting and finding them, their windows, turning to one.
#pragma once

#include "notebook_data.h"

namespace pm::ctl {

// The new page's id, 0 when the reference page or the order is not known.
ULONG InsertPage(HWND hwnd, NotebookData& data, ULONG reference, USHORT attributes, USHORT order);
// BKM_QUERYPAGEID's answer.
MRESULT QueryPageId(const NotebookData& data, ULONG reference, USHORT which, USHORT kind);
// The page window (NULLHANDLE when none, or when it was destroyed).
HWND PageWindowOf(const NotebookPage& page);
bool AttachPageWindow(HWND hwnd, NotebookData& data, ULONG id, HWND window);
// Gives every page window the page colour set with BKM_SETNOTEBOOKCOLORS.
void ColorPageWindows(const NotebookData& data);
// Lays every page window over the page area, showing only the one on top.
void PlacePageWindows(HWND hwnd, const NotebookData& data);

// Puts the page on top and tells the owner (BKN_PAGESELECTED), also when it was on top
// already. A turn made with the focus inside the old page takes the focus into the new one.
// False for an unknown page. The owner may destroy the notebook: check before going on.
bool TurnToPage(HWND hwnd, NotebookData& data, ULONG id);

// The page `step` pages before (negative) or after the page on top, counting only pages with
// a tab when `tabsOnly`; 0 when there is none.
ULONG PageBeside(const NotebookData& data, int step, bool tabsOnly);
// The first or last page with a tab; 0 when there is none.
ULONG EndTabPage(const NotebookData& data, bool last);

}  // namespace pm::ctl
