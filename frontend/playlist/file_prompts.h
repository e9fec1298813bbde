// Asking the user for file names with the standard file dialog: one name to open or save, or
// several names to open.
#pragma once

#include "playlist/file_list.h"
#include "pm/win.h"
#include "text/text.h"

// Asks for one file. The dialog starts at name followed directly by the filter masks (a
// folder and "*.mpl; *mpl", say; no filter: the name alone). True when the user chose a file:
// name then holds its fully qualified name; on cancel or failure name is left as it was. A
// dialog that cannot run is reported ("WinFileDlg failed").
bool AskFileName(HWND owner, HeapText& name, TextRef title, TextRef filter, bool open);

// Asks for several files, starting in the folder (none: the current one) with the filter.
// Returns how many were chosen (0 on cancel or failure); names then holds them, fully
// qualified, and is left as it was otherwise.
ULONG AskFileNames(HWND owner, TextRef folder, FileList& names, TextRef title, TextRef filter, bool open);
