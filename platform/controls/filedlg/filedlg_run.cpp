// WinFileDlg: the dialog run modally, or answered by a test; the lists of chosen names.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "filedlg_window.h"
#include "pm/filedlg_testing.h"
#include "pm/screen.h"
#include "utf8.h"

namespace pm::ctl {
namespace {

// A list handed out as papszFQFilename: the names and the array of pointers into them.
struct NameList {
    std::vector<std::string> names;
    // Point at the characters of the strings in names, so names must not change once these are
    // filled.
    std::vector<PSZ> pointers;
};

// State for the whole process, used under the mutex. A list stays in the map, under the pointer
// its caller received, until WinFreeFileDlgList removes it.
struct Shared {
    std::mutex mutex;
    std::map<PAPSZ, std::unique_ptr<NameList>> lists;
    testing::FileDialogAnswerer answerer;
    std::vector<testing::FileDialogShown> shown;
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

// Needs at least one name, which Answer makes sure of: an empty vector has no array whose address
// could serve as the key.
PAPSZ HandOut(std::vector<std::string> names) {
    auto list = std::make_unique<NameList>();
    list->names = std::move(names);
    // Taken only after the names have reached their final place, since moving a short string can
    // move its characters too. Later only the unique_ptr moves, so the addresses hold.
    for (std::string& name : list->names) list->pointers.push_back(name.data());
    const auto handle = reinterpret_cast<PAPSZ>(list->pointers.data());
    Shared& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    shared.lists[handle] = std::move(list);
    return handle;
}

void Answer(FILEDLG& fd, ULONG result, std::vector<std::string> files) {
    // OK without a file counts as cancelled, and szFullFile then keeps what the caller put there.
    if (result != DID_OK || files.empty()) {
        fd.lReturn = DID_CANCEL;
        return;
    }
    fd.lReturn = DID_OK;
    const std::string& first = files.front();
    const std::size_t n = FitBytes(first, sizeof fd.szFullFile - 1);
    std::memcpy(fd.szFullFile, first.data(), n);
    fd.szFullFile[n] = '\0';
    fd.ulFQFCount = static_cast<ULONG>(files.size());
    // Comes last because it moves the names away, while the lines above still read the first name
    // and the count.
    if (fd.fl & FDS_MULTIPLESEL) fd.papszFQFilename = HandOut(std::move(files));
}

// The answer a test gives; nothing when none is installed or it lets the dialog run.
std::optional<testing::FileDialogAnswer> AskTest(HWND owner, const FILEDLG& fd) {
    testing::FileDialogAnswerer answerer;
    {
        Shared& shared = TheShared();
        std::lock_guard lock(shared.mutex);
        if (!shared.answerer) return std::nullopt;
        shared.shown.push_back({fd.pszTitle ? fd.pszTitle : "", fd.szFullFile, fd.fl, owner});
        answerer = shared.answerer;
    }
    // Called on a copy with the mutex released, so that the answerer may itself call functions
    // that lock it, such as WinFreeFileDlgList.
    return answerer(fd);
}

// The caller's place for the dialog's lower-left corner; on the desktop it is kept on the screen.
void PlaceAt(HWND dialog, HWND parent, LONG x, LONG y) {
    SWP swp;
    WinQueryWindowPos(dialog, &swp);
    const POINTL corner = parent == HWND_DESKTOP ? PmPlaceOnScreen({x, y}, {swp.cx, swp.cy}) : POINTL{x, y};
    WinSetWindowPos(dialog, NULLHANDLE, corner.x, corner.y, 0, 0, SWP_MOVE);
}

}  // namespace
}  // namespace pm::ctl

using namespace pm::ctl;

// TRUE means that the dialog ran or was answered, even if cancelled; lReturn tells OK from Cancel.
// NULLHANDLE stands for bad arguments or a dialog that failed.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild) {
    if (!pfild || pfild->cbSize < sizeof(FILEDLG)) return NULLHANDLE;
    FILEDLG& fd = *pfild;
    // The name is read as a zero-terminated string from here on, so a full buffer from the caller
    // must end within its bounds.
    fd.szFullFile[sizeof fd.szFullFile - 1] = '\0';
    fd.lReturn = 0;
    fd.papszFQFilename = nullptr;
    fd.ulFQFCount = 0;
    if (auto answer = AskTest(hwndOwner, fd)) {
        Answer(fd, answer->result, std::move(answer->files));
        return TRUE;
    }
    FileDialogRun run{&fd, {}};
    const DialogTemplate tmpl = FileDialogTemplate(fd);
    const HWND dialog = WinCreateDlg(hwndParent, hwndOwner, FileDialogProc, &tmpl, &run);
    if (!dialog) return NULLHANDLE;
    if (!(fd.fl & FDS_CENTER)) PlaceAt(dialog, hwndParent, fd.x, fd.y);
    const ULONG result = WinProcessDlg(dialog);
    // Dismissing ends the modal loop but leaves the window in place. It has to go before run does,
    // because its state points there.
    if (WinIsWindow(NULLHANDLE, dialog)) WinDestroyWindow(dialog);
    if (result == DID_ERROR) return NULLHANDLE;
    Answer(fd, result, std::move(run.chosen));
    return TRUE;
}

BOOL WinFreeFileDlgList(PAPSZ papszFQFilename) {
    Shared& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    // The pointer is only looked up as a key, so an unknown one, or one freed before, gives FALSE.
    // Erasing frees the names together with the array.
    return shared.lists.erase(papszFQFilename) == 1 ? TRUE : FALSE;
}

namespace pm::testing {

// Also starts a new record of dialogs; an empty answerer lets the real dialog run again.
void SetFileDialogAnswerer(FileDialogAnswerer answerer) {
    Shared& shared = ctl::TheShared();
    std::lock_guard lock(shared.mutex);
    shared.answerer = std::move(answerer);
    shared.shown.clear();
}

std::vector<FileDialogShown> FileDialogsShown() {
    Shared& shared = ctl::TheShared();
    std::lock_guard lock(shared.mutex);
    return shared.shown;
}

}  // namespace pm::testing
