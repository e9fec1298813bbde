// The file dialog's window: its template, its controls and its dialog procedure.
#pragma once

#include <string>
#include <vector>

#include "pm/dialog.h"
#include "pm/filedlg.h"

namespace pm::ctl {

// Ids of the file dialog's controls. The parts are public through their ids so that tests and
// people driving the dialog find them.
constexpr ULONG kFileNameField = 258;
constexpr ULONG kFolderPath = 259;
constexpr ULONG kFolderList = 260;
constexpr ULONG kFileList = 261;
constexpr ULONG kTypeCombo = 262;

// The template, adjusted to the caller's flags and title.
DialogTemplate FileDialogTemplate(const FILEDLG& fd);

// What the dialog works on: given as the create parameter, filled in when the user chooses.
struct FileDialogRun {
    FILEDLG* fd = nullptr;
    std::vector<std::string> chosen;   // fully qualified names, on DID_OK
};

MRESULT FileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
