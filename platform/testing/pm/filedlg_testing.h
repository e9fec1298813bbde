// File dialogs in tests: a test answers them instead of a user, and every file dialog started
// while an answerer is installed is recorded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pm/dialog.h"
#include "pm/filedlg.h"

namespace pm::testing {

struct FileDialogShown {
    std::string title;
    std::string initialFile;   // szFullFile as the caller filled it
    ULONG flags = 0;
    HWND owner = NULLHANDLE;
};

struct FileDialogAnswer {
    ULONG result = DID_OK;              // DID_OK or DID_CANCEL
    std::vector<std::string> files;     // fully qualified names, for DID_OK
};

// Receives the caller's FILEDLG and returns the answer that the dialog hands back as if the
// user had given it, or nothing to let the real dialog run (driven by injected input).
using FileDialogAnswerer = std::function<std::optional<FileDialogAnswer>(const FILEDLG&)>;

// Installs the answerer (an empty one stops answering and recording) and clears the record.
PM_API void SetFileDialogAnswerer(FileDialogAnswerer answerer);
// The dialogs started since the answerer was installed, oldest first.
PM_API std::vector<FileDialogShown> FileDialogsShown();

}  // namespace pm::testing
