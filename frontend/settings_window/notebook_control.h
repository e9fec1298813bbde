// The notebook control of the settings notebook: made with its pages, turned, and each page's
// dialog loaded the first time the page is selected. Failures are shown in error boxes.
#pragma once

#include "pm/notebook.h"
#include "pm/win.h"

// Creates the control in the client window with the pages of TheNotebook; false when the
// control, or the last page, could not be made.
bool CreateNotebookControl(HWND client);

// The control of the open notebook.
HWND NotebookControl();

void TurnToFirstPage(HWND notebook);

// A page was selected: loads its dialog unless it has one.
void SetNBPage(HWND notebook, const PAGESELECTNOTIFY& notice);
