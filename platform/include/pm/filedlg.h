// The standard file dialog: the user picks one or more files, or names a new one.
//
// The dialog shows the current folder (with ".." to go up), its sub-folders, the files that
// match the chosen file type, an entry field for a name and a list of file types. Names
// beginning with "." are hidden. Typing a folder (absolute, relative to the shown one, or
// starting with "~") and pressing Enter opens it; typing a mask such as "*.mpl" filters the
// files by it; typing a file name chooses that file. Double click or Enter opens a folder of
// the folder list and chooses a file of the file list; Tab moves between the parts. An open
// dialog insists on a file that exists; a save-as dialog hands back any name in an existing
// folder, also one that exists (the caller asks about replacing it). Masks ignore letter case.
#pragma once

#include "pm/dialog.h"
#include "pm/dos.h"
#include "pm/win.h"

// FILEDLG.fl
constexpr ULONG FDS_CENTER = 0x0001;          // centred on the owner's window (the screen without one)
constexpr ULONG FDS_OPEN_DIALOG = 0x0100;
constexpr ULONG FDS_SAVEAS_DIALOG = 0x0200;
constexpr ULONG FDS_MULTIPLESEL = 0x0400;     // several files may be chosen (open dialogs)

// Ids of the dialog's parts, for finding them (WinWindowFromID on the dialog).
constexpr ULONG DID_FILENAME_ED = 258;    // entry field: the name typed
constexpr ULONG DID_PATH_ST = 259;        // static text: the folder on show
constexpr ULONG DID_DIRECTORY_LB = 260;   // list box: ".." and the sub-folders
constexpr ULONG DID_FILES_LB = 261;       // list box: the files
constexpr ULONG DID_FILTER_CB = 262;      // combo box: the file types

// The fully qualified names of a multiple selection: read them as (*papsz)[i].
using APSZ = PSZ[];
using PAPSZ = APSZ*;

struct FILEDLG {
    ULONG cbSize = sizeof(FILEDLG);
    ULONG fl = 0;                   // FDS_ flags
    LONG lReturn = 0;               // out: DID_OK or DID_CANCEL
    PCSZ pszTitle = nullptr;        // null: "Open" or "Save As"
    // In: where to start. A folder and masks ("/music/*.mp3; *.MP3"), a folder, a file name
    // with or without its folder, or empty (the current folder, all files); masks separated
    // by ";" form the first file type. Out (DID_OK): the chosen file's fully qualified name,
    // the first one of a multiple selection.
    CHAR szFullFile[CCHMAXPATH] = {};
    PAPSZ papszFQFilename = nullptr;   // out, FDS_MULTIPLESEL and DID_OK: the chosen files; free with WinFreeFileDlgList
    ULONG ulFQFCount = 0;              // out: how many files were chosen
    LONG x = 0;                        // where the dialog goes without FDS_CENTER (relative to the parent)
    LONG y = 0;
};
using PFILEDLG = FILEDLG*;

// Runs the dialog modally. TRUE (1) when it ran, whatever the user chose (see lReturn);
// NULLHANDLE when it could not run (no FILEDLG, a cbSize too small, no message queue).
PM_API HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
// Frees a list of papszFQFilename; FALSE for a list the dialog did not hand out.
PM_API BOOL WinFreeFileDlgList(PAPSZ papszFQFilename);
