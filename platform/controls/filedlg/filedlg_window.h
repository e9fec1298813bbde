// The file dialog's window: its template, its controls and its dialog procedure.
#pragma once

#include <string>
#include <vector>

#include "pm/dialog.h"
#include "pm/filedlg.h"

namespace pm::ctl {

// The template, adjusted to the caller's flags and title.
DialogTemplate FileDialogTemplate(const FILEDLG& fd);

// What the dialog works on: given as the create parameter, filled in when the user chooses.
struct FileDialogRun {
    FILEDLG* fd = nullptr;
    std::vector<std::string> chosen;   // fully qualified names, on DID_OK
};

MRESULT FileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
