// The file dialog's procedure: the folder on show, its lists, what the user types and chooses.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "file_pattern.h"
#include "filedlg_window.h"
#include "folder_listing.h"
#include "pm/combobox.h"
#include "pm/entryfield.h"
#include "pm/listbox.h"
#include "pm/msgbox.h"
#include "text_measure.h"
#include "utf8.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

// Shown in the type list in place of "*"; the state's types keep the plain "*", which is what
// SplitMasks gets.
constexpr PCSZ kAllFiles = "All files (*)";

// Belongs to the dialog window through QWL_USER, from Init until WM_DESTROY. The listing and the
// types run parallel to the items of the list boxes and the combo box, so an item's index finds
// its text; whoever changes one side must change the other.
struct FileDialogState {
    // Points into the stack frame of WinFileDlg, which stays there while the modal dialog runs.
    FileDialogRun* run = nullptr;
    std::string folder;
    std::vector<std::string> masks;
    std::vector<std::string> types;    // mask lists of the type combo box, by item
    FolderListing listing;
    bool parentShown = false;          // the folder list starts with ".."
    bool choosingType = false;         // the dialog selects in the type list itself

    bool Multiple() const { return run->fd->fl & FDS_MULTIPLESEL; }
    // With both flags set the dialog counts as an open dialog; the template picks its title by the
    // same rule.
    bool Save() const { return (run->fd->fl & FDS_SAVEAS_DIALOG) && !(run->fd->fl & FDS_OPEN_DIALOG); }
};

// Null until Init attaches the state and again once WM_DESTROY has cleared it.
FileDialogState* StateOf(HWND dialog) { return static_cast<FileDialogState*>(WinQueryWindowPtr(dialog, QWL_USER)); }

HWND Item(HWND dialog, ULONG id) { return WinWindowFromID(dialog, id); }

// Adds at the end, never sorted, so that item positions stay those of the vectors the texts come
// from.
void InsertItem(HWND list, const std::string& text) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
}

// Hands each index found back as the start of the next query, until the list box answers with a
// negative one.
std::vector<int> SelectedItems(HWND list) {
    std::vector<int> items;
    for (int i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
         i >= 0; i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(i)), nullptr))) {
        items.push_back(i);
    }
    return items;
}

// The folder's path in its static, shortened at the front when it does not fit.
void ShowPath(HWND dialog, const std::string& folder) {
    const HWND path = Item(dialog, DID_PATH_ST);
    RECTL r;
    WinQueryWindowRect(path, &r);
    const TextMeasure measure(path);
    std::string shown = folder;
    std::size_t cut = 0;
    // Each round cuts one more whole character from the original path, never from the shortened
    // text, so only one ellipsis is ever in front. The loop ends at the latest when the path is
    // used up, however narrow the static is.
    while (measure.Width(shown, false) > r.xRight && cut < folder.size()) {
        cut = NextChar(folder, cut);
        shown = "\xE2\x80\xA6" + folder.substr(cut);   // an ellipsis
    }
    WinSetWindowText(path, shown.c_str());
}

// Reads the folder anew and rebuilds both lists from that one listing, so that the indexes match
// again. Called after each change of folder or masks.
void FillLists(HWND dialog, FileDialogState& state) {
    state.listing = ListFolder(state.folder, state.masks);
    const HWND folders = Item(dialog, DID_DIRECTORY_LB), files = Item(dialog, DID_FILES_LB);
    WinSendMsg(folders, LM_DELETEALL, nullptr, nullptr);
    WinSendMsg(files, LM_DELETEALL, nullptr, nullptr);
    // The root has no parent to offer. OpenSelectedFolder needs this flag to turn a list position
    // into a folder index.
    state.parentShown = state.folder != "/";
    if (state.parentShown) InsertItem(folders, "..");
    for (const std::string& name : state.listing.folders) InsertItem(folders, name);
    for (const std::string& name : state.listing.files) InsertItem(files, name);
    ShowPath(dialog, state.folder);
}

void GoTo(HWND dialog, FileDialogState& state, const std::string& folder) {
    state.folder = folder;
    FillLists(dialog, state);
}

void UseMasks(HWND dialog, FileDialogState& state, const std::vector<std::string>& masks) {
    state.masks = masks;
    FillLists(dialog, state);
}

// A file type typed by the user is chosen in the type list; a new one goes to its top.
void ShowType(HWND dialog, FileDialogState& state, const std::vector<std::string>& masks) {
    std::string list;
    // Joins the masks in one fixed form: "*.mp3" and "*.ogg" give "*.mp3; *.ogg". The search below
    // compares text, so the same masks spaced differently count as another type.
    for (const std::string& mask : masks) list += (list.empty() ? "" : "; ") + mask;
    const HWND combo = Item(dialog, DID_FILTER_CB);
    auto known = std::find(state.types.begin(), state.types.end(), list);
    if (known == state.types.end()) {
        state.types.insert(state.types.begin(), list);
        WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP(list.c_str()));
        // The insertion has invalidated the iterator, and the new type is at the front, as it is
        // in the combo box.
        known = state.types.begin();
    }
    // Selecting an item makes the combo box notify the dialog, which leads to TypeChosen; the flag
    // keeps that from filling the lists while the caller is still changing the state.
    state.choosingType = true;
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(known - state.types.begin())), MPFROMLONG(TRUE));
    state.choosingType = false;
}

// Tells the user what is wrong with the name typed, which is then selected to be typed over.
void Warn(HWND dialog, const std::string& text) {
    WinMessageBox(HWND_DESKTOP, dialog, text.c_str(), WindowText(dialog).c_str(), 0, MB_OK | MB_WARNING | MB_MOVEABLE);
    const HWND field = Item(dialog, DID_FILENAME_ED);
    // The message box runs its own message loop, so the dialog may have been destroyed by the time
    // it returns.
    if (!WinIsWindow(NULLHANDLE, field)) return;
    WinSetFocus(HWND_DESKTOP, field);
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
}

// The names must be stored before the dialog is dismissed, as WinFileDlg reads them once its modal
// loop ends.
void Finish(HWND dialog, FileDialogState& state, std::vector<std::string> chosen) {
    state.run->chosen = std::move(chosen);
    WinDismissDlg(dialog, DID_OK);
}

// A file named by the user: an open dialog wants it to exist, every dialog its folder.
void ChooseFile(HWND dialog, FileDialogState& state, const std::string& path) {
    if (!IsFolder(ParentOf(path))) {
        Warn(dialog, "The folder " + ParentOf(path) + " does not exist.");
        return;
    }
    // A save dialog may name a new file, so only its folder has to exist.
    if (!state.Save() && !IsFile(path)) {
        Warn(dialog, "The file " + path + " does not exist.");
        return;
    }
    Finish(dialog, state, {path});
}

// Full paths in list order, empty when nothing is selected; an index beyond the listing is passed
// over.
std::vector<std::string> SelectedFiles(HWND dialog, const FileDialogState& state) {
    std::vector<std::string> paths;
    for (int index : SelectedItems(Item(dialog, DID_FILES_LB))) {
        if (index < static_cast<int>(state.listing.files.size())) {
            paths.push_back(JoinPath(state.folder, state.listing.files[static_cast<std::size_t>(index)]));
        }
    }
    return paths;
}

void OpenSelectedFolder(HWND dialog, FileDialogState& state) {
    const std::vector<int> selected = SelectedItems(Item(dialog, DID_DIRECTORY_LB));
    if (selected.empty()) return;
    // With ".." shown, position 0 becomes -1, the parent, and position 1 becomes folder 0. At the
    // root there is no ".." and positions are used as they are.
    const int index = selected.front() - (state.parentShown ? 1 : 0);
    const std::string target =
        index < 0 ? ParentOf(state.folder) : JoinPath(state.folder, state.listing.folders[static_cast<std::size_t>(index)]);
    if (IsFolder(target)) {
        GoTo(dialog, state, target);
    } else {
        // The folder has gone since it was listed, so the user hears a warning and the list is
        // brought up to date.
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        FillLists(dialog, state);
    }
}

// The OK button, Enter in the entry field, a double click on a file.
void Accept(HWND dialog, FileDialogState& state) {
    const HWND field = Item(dialog, DID_FILENAME_ED);
    const TypedLine line = ReadTypedLine(WindowText(field), state.folder, IsFolder);
    switch (line.kind) {
    case TypedLine::Kind::Nothing: {
        std::vector<std::string> files = SelectedFiles(dialog, state);
        if (files.empty()) {
            WinAlarm(HWND_DESKTOP, WA_WARNING);
            return;
        }
        Finish(dialog, state, std::move(files));
        return;
    }
    case TypedLine::Kind::Filter:
        WinSetWindowText(field, "");
        // Set directly instead of through GoTo, so that the lists are filled once, by UseMasks,
        // with both the new folder and the new masks.
        state.folder = line.path;
        ShowType(dialog, state, line.masks);
        UseMasks(dialog, state, line.masks);
        return;
    case TypedLine::Kind::Folder:
        WinSetWindowText(field, "");
        GoTo(dialog, state, line.path);
        return;
    case TypedLine::Kind::File: ChooseFile(dialog, state, line.path); return;
    }
}

// The entry field follows the file list: the one selected name, or nothing for several.
void FilesSelected(HWND dialog, const FileDialogState& state) {
    const std::vector<int> selected = SelectedItems(Item(dialog, DID_FILES_LB));
    const bool one = selected.size() == 1 && selected.front() < static_cast<int>(state.listing.files.size());
    WinSetWindowText(Item(dialog, DID_FILENAME_ED), one ? state.listing.files[static_cast<std::size_t>(selected.front())].c_str() : "");
}

void TypeChosen(HWND dialog, FileDialogState& state) {
    if (state.choosingType) return;
    const std::vector<int> selected = SelectedItems(Item(dialog, DID_FILTER_CB));
    if (selected.empty() || selected.front() >= static_cast<int>(state.types.size())) return;
    UseMasks(dialog, state, SplitMasks(state.types[static_cast<std::size_t>(selected.front())]));
}

// Works out the starting folder and types, fills the controls and hands the state over to the
// window.
MRESULT Init(HWND dialog, FileDialogRun* run) {
    auto state = std::make_unique<FileDialogState>();
    state->run = run;
    char current[CCHMAXPATH] = {};
    ULONG size = sizeof current;
    const std::string here = DosQueryCurrentDir(current, &size) == NO_ERROR ? current : "/";
    const StartPoint start = ReadStartPoint(run->fd->szFullFile, here, IsFolder);
    state->folder = start.folder;
    state->masks = SplitMasks(start.maskList);
    if (!state->masks.empty()) state->types.push_back(start.maskList);
    // "*.mp3" gives the types "*.mp3" and "*", no mask gives just "*", and a lone "*" is not
    // listed twice. The first type therefore fits the masks in force, since having no masks also
    // matches everything.
    if (state->masks != std::vector<std::string>{"*"}) state->types.emplace_back("*");
    const HWND combo = Item(dialog, DID_FILTER_CB);
    for (const std::string& type : state->types) {
        const std::string label = type == "*" ? kAllFiles : type;
        WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(label.c_str()));
    }
    // Chosen before the state is attached, so that this does not list the folder yet.
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    WinSetWindowPtr(dialog, QWL_USER, state.get());
    // From here the window owns the state, and WM_DESTROY deletes it.
    FileDialogState& s = *state.release();
    if (s.Multiple()) {
        const HWND files = Item(dialog, DID_FILES_LB);
        // The template's items are constants shared by all dialogs, so the style is added to the
        // finished list box.
        WinSetWindowULong(files, QWL_STYLE, WinQueryWindowULong(files, QWL_STYLE) | LS_EXTENDEDSEL);
    }
    if (s.Save()) WinSetDlgItemText(dialog, DID_OK, "~Save");
    const HWND field = Item(dialog, DID_FILENAME_ED);
    // Leaves room for the terminating zero in a buffer of CCHMAXPATH bytes.
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1), nullptr);
    WinSetWindowText(field, start.name.c_str());
    FillLists(dialog, s);
    WinSetFocus(HWND_DESKTOP, field);
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
    // TRUE tells the system that the focus has been set here, so it does not move it to the first
    // control.
    return MRFROMLONG(TRUE);
}

MRESULT Control(HWND dialog, FileDialogState& state, MPARAM mp1) {
    const USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
    if (id == DID_DIRECTORY_LB && code == LN_ENTER) OpenSelectedFolder(dialog, state);
    if (id == DID_FILES_LB && code == LN_SELECT) FilesSelected(dialog, state);
    if (id == DID_FILES_LB && code == LN_ENTER) {
        // Accept would read the field first, so it is emptied to make the selected files count.
        WinSetWindowText(Item(dialog, DID_FILENAME_ED), "");
        Accept(dialog, state);
    }
    if (id == DID_FILTER_CB && code == CBN_LBSELECT) TypeChosen(dialog, state);
    return nullptr;
}

}  // namespace

MRESULT FileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) return Init(hwnd, static_cast<FileDialogRun*>(PVOIDFROMMP(mp2)));
    FileDialogState* state = StateOf(hwnd);
    if (!state) return WinDefDlgProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: {
        const std::unique_ptr<FileDialogState> owned(state);
        // Cleared before the default processing, so that messages arriving later find no state and
        // go to WinDefDlgProc; the state itself is deleted on return.
        WinSetWindowPtr(hwnd, QWL_USER, nullptr);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
    case WM_CONTROL: return Control(hwnd, *state, mp1);
    case WM_COMMAND:
        // The default processing would dismiss the dialog at once, without checking the name.
        // Cancel is left to it for just that reason.
        if (SHORT1FROMMP(mp1) == DID_OK) {
            Accept(hwnd, *state);
            return nullptr;
        }
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::ctl
