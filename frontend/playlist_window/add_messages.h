// The playlist window's side of adding songs: what it does with the worker's messages.
#pragma once

#include "pm/win.h"

// PLM_INSERTLIST: the problems found in a playlist file are shown, the names appended at the
// end as waiting rows, and the worker released.
void OnInsertList(MPARAM found);
// PLM_REMOVEROW: the row goes, and the worker is released.
void OnRemoveRow(MPARAM row);
// PLM_SONGINFO: the row takes over the information and is repainted; a pending start runs now.
void OnSongInfo(HWND client, MPARAM row, MPARAM info);
// PLM_ADDDONE: once nothing waits any more, the tag columns are editable again.
void OnAddDone(MPARAM requestsRemoved);
