// Files dropped on the main window or its toolbar: opened as a list handed over from outside.
#pragma once

#include "pm/win.h"

// DM_DRAGOVER: a drop is taken unless songs are still being added.
MRESULT OnMainDragOver();

// DM_DROP: the dropped files are posted to the window as MWM_ADDFILES.
void OnMainDrop(HWND window, MPARAM dragInfo);

// MWM_ADDFILES: the list (a FileList the window takes over; null for none) is opened.
void OnAddFiles(MPARAM files);
