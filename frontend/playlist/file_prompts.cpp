#include "playlist/file_prompts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/error_box.h"
#include "pm/filedlg.h"

namespace {

// A dialog record for the flags, title and first file field; a field longer than the record
// holds is cut.
FILEDLG PromptRecord(ULONG flags, const HeapText& title, std::string_view initial) {
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | flags;
    dialog.pszTitle = title.CStr();
    const std::size_t length = std::min(initial.size(), sizeof dialog.szFullFile - 1);
    std::memcpy(dialog.szFullFile, initial.data(), length);
    dialog.szFullFile[length] = '\0';
    return dialog;
}

ULONG OpenOrSave(bool open) { return open ? FDS_OPEN_DIALOG : FDS_SAVEAS_DIALOG; }

// Runs the dialog; false (reported) when it cannot run. The owner is repainted afterwards
// either way, so no trace of the dialog stays on it.
bool RunPrompt(HWND owner, FILEDLG& dialog) {
    const bool ran = WinFileDlg(HWND_DESKTOP, owner, &dialog) == TRUE;
    if (!ran) ShowError("WinFileDlg failed");
    WinUpdateWindow(owner);
    return ran && dialog.lReturn == DID_OK;
}

}  // namespace

bool AskFileName(HWND owner, HeapText& name, TextRef title, TextRef filter, bool open) {
    const HeapText titleText = HeapText::Copy(title.View());
    const std::string initial = std::string(name.View()) + std::string(filter.View());
    FILEDLG dialog = PromptRecord(OpenOrSave(open), titleText, initial);
    if (!RunPrompt(owner, dialog)) return false;
    name = HeapText::Copy(dialog.szFullFile);
    return true;
}

ULONG AskFileNames(HWND owner, TextRef folder, FileList& names, TextRef title, TextRef filter, bool open) {
    const HeapText titleText = HeapText::Copy(title.View());
    const std::string initial =
        folder.View().empty() ? std::string() : std::string(folder.View()) + std::string(filter.View());
    FILEDLG dialog = PromptRecord(OpenOrSave(open) | FDS_MULTIPLESEL, titleText, initial);
    if (!RunPrompt(owner, dialog)) return 0;
    FileList chosen;
    if (dialog.papszFQFilename != nullptr) {
        for (ULONG i = 0; i < dialog.ulFQFCount; ++i) chosen.push_back(HeapText::Copy((*dialog.papszFQFilename)[i]));
        WinFreeFileDlgList(dialog.papszFQFilename);
    }
    names = std::move(chosen);
    return static_cast<ULONG>(names.size());
}
