// What the dialog manager keeps for each dialog: its procedures, its font and how it ends.
// Records are found by the dialog's handle; each is used only on the dialog's own thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pm/dialog.h"

namespace pm::ctl {

struct DialogRecord {
    PFNWP dialogProc = nullptr;   // the application's; null: WinDefDlgProc alone
    PFNWP frameProc = nullptr;    // the frame class's, for WinDefDlgProc
    std::string font;             // the dialog font (PP_FONTNAMESIZE form)
    ULONG result = DID_ERROR;
    bool dismissed = false;
    bool modal = false;                 // WinProcessDlg runs it
    std::vector<HWND> disabled;         // windows WinProcessDlg disabled, enabled again at the end
    HWND activeBefore = NULLHANDLE;     // active when the modal run began; active again after
};

std::shared_ptr<DialogRecord> FindDialogRecord(HWND dialog);
void AddDialogRecord(HWND dialog, std::shared_ptr<DialogRecord> record);
void RemoveDialogRecord(HWND dialog);

// The window procedure of every dialog frame: the dialog procedure, then the record goes with
// WM_DESTROY.
MRESULT DialogShellProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
