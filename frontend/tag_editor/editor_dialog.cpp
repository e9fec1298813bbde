// The tag editor dialog: opening (or re-targeting the open one), showing a row, stepping to the
// rows around it, and closing. Its procedure is one switch with a handler per message.
#include <string>

#include "core/private_messages.h"
#include "host/dialog_ids.h"
#include "playlist/playlist_row.h"
#include "pm/combobox.h"
#include "pm/dialog.h"
#include "pm/entryfield.h"
#include "pm/listbox.h"
#include "settings/settings.h"
#include "tag_editor/editor_changes.h"
#include "tag_editor/editor_fields.h"
#include "tag_editor/editor_rows.h"
#include "tag_editor/tag_editor.h"
#include "tags/genres.h"

namespace {

constexpr const char* kTitlePrefix = "ID3/Tag Info - ";

// A second request raises the open editor, which then shows the requested row.
void RetargetOpenEditor() {
    const HWND open = TheTagEditor.EditorWindow;
    WinSetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, open);
    if (TheTagEditor.PendingRow != nullptr) WinPostMsg(open, TEM_SHOWPENDING, MPFROMLONG(0), nullptr);
}

MRESULT OnInitDialog(HWND dialog) {
    if (TheTagEditor.EditorWindow != NULLHANDLE) {
        RetargetOpenEditor();
        WinDismissDlg(dialog, DID_CANCEL);
        return MRFROMLONG(TRUE);
    }
    WinSetWindowPos(dialog, HWND_TOP, TheSettings->TagEditorX, TheSettings->TagEditorY, 0, 0,
                    SWP_MOVE | SWP_ACTIVATE);
    ForgetShown();
    TheTagEditor.EditorWindow = dialog;
    // The fields are ready before the first row is shown.
    WinSendMsg(dialog, TEM_INIT, nullptr, nullptr);
    if (TheTagEditor.PendingRow != nullptr) WinPostMsg(dialog, TEM_SHOWPENDING, MPFROMLONG(1), nullptr);
    return MRFROMLONG(FALSE);
}

void OnInit(HWND dialog) {
    LimitTextFields(dialog);
    for (const HeapText& name : GenreTable) {
        if (!name.IsNull()) {
            WinSendDlgItemMsg(dialog, kTagGenreBox, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_SORTASCENDING)),
                              MPFROMP(name.Get()));
        }
    }
    WinSendDlgItemMsg(dialog, kTagGenreBox, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP(kNoGenreText));
    WinEnableControl(dialog, kTagPasteButton, FALSE);
}

void OnNeighbours(HWND dialog) {
    const PlaylistRow* row = TheTagEditor.CurrentRow;
    WinEnableControl(dialog, kTagPreviousButton, NeighbourRow(row, false) != nullptr);
    WinEnableControl(dialog, kTagNextButton, NeighbourRow(row, true) != nullptr);
}

void OnShowPending(HWND dialog, bool checkFirst) {
    if (checkFirst && !CheckSave(dialog, false)) return;
    PlaylistRow* const row = TheTagEditor.PendingRow;
    if (row == nullptr) return;
    TheTagEditor.CurrentRow = row;
    WinSetWindowText(dialog, (kTitlePrefix + std::string(row->FileNameText.View())).c_str());
    SetFields(dialog, row->Title, row->Artist, row->Album, row->Year, row->Comment, GenreFieldText(*row));
    SelectFocusedField(dialog);
    OnNeighbours(dialog);
    ForgetShown();
    RememberShown();
}

// Previous and Next, from their buttons or Ctrl+Up and Ctrl+Down while the button is enabled.
void StepRow(HWND dialog, bool next) {
    if (!WinIsWindowEnabled(WinWindowFromID(dialog, next ? kTagNextButton : kTagPreviousButton))) return;
    PlaylistRow* const row = NeighbourRow(TheTagEditor.CurrentRow, next);
    if (row == nullptr) return;
    TheTagEditor.PendingRow = row;
    WinPostMsg(dialog, TEM_SHOWPENDING, MPFROMLONG(0), nullptr);
}

bool IsRowKey(const CHARMSG& key) {
    return (key.fs & KC_KEYUP) == 0 && (key.fs & KC_CTRL) != 0 && (key.vkey == VK_UP || key.vkey == VK_DOWN);
}

void KeepPosition(HWND dialog) {
    SWP position;
    if (WinQueryWindowPos(dialog, &position) && (position.fl & SWP_MINIMIZE) == 0) {
        TheSettings->TagEditorX = position.x;
        TheSettings->TagEditorY = position.y;
    }
}

// Answers 1 (refused) when the user cancels the save question.
MRESULT OnClose(HWND dialog, bool checkFirst) {
    if (checkFirst && !CheckSave(dialog, false)) return MRFROMLONG(1);
    KeepPosition(dialog);
    TheTagEditor = TagEditorState{};
    WinDismissDlg(dialog, DID_OK);
    return MRFROMLONG(0);
}

void OnCommand(HWND dialog, USHORT command) {
    switch (command) {
    case kTagPreviousButton: StepRow(dialog, false); break;
    case kTagNextButton: StepRow(dialog, true); break;
    case kTagSaveButton: CheckSave(dialog, true); break;
    case kTagUndoButton: UndoFields(dialog); break;
    case kTagClearButton: ClearFields(dialog); break;
    case kTagCopyButton: CopyFields(dialog); break;
    case kTagPasteButton: PasteFields(dialog); break;
    // Close, Escape and the system menu's Close: the save question first.
    case DID_OK:
    case DID_CANCEL: WinPostMsg(dialog, WM_CLOSE, MPFROMLONG(0), nullptr); break;
    default: break;
    }
}

MRESULT TagEditorProc(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_INITDLG: return OnInitDialog(dialog);
    case TEM_INIT: OnInit(dialog); return MRFROMLONG(0);
    case TEM_CHECKSAVE: return MRFROMLONG(CheckSave(dialog, LONGFROMMP(mp1) != 0) ? 1 : 0);
    case TEM_SHOWPENDING: OnShowPending(dialog, LONGFROMMP(mp1) == 0); return MRFROMLONG(0);
    case TEM_STORE: StoreFields(dialog); return MRFROMLONG(0);
    case TEM_FORGETSHOWN: ForgetShown(); return MRFROMLONG(0);
    case TEM_NEIGHBOURS: OnNeighbours(dialog); return MRFROMLONG(0);
    case TEM_FORGETCOPY: ForgetCopy(); return MRFROMLONG(0);
    case WM_COMMAND: OnCommand(dialog, SHORT1FROMMP(mp1)); return MRFROMLONG(0);
    case WM_CONTROL:
        if (SHORT2FROMMP(mp1) == EN_CHANGE) FitTypedText(dialog, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    case WM_CHAR:
        if (IsRowKey(CHARMSGFROMMP(mp1, mp2))) {
            StepRow(dialog, CHARMSGFROMMP(mp1, mp2).vkey == VK_DOWN);
            return MRFROMLONG(TRUE);
        }
        break;
    case WM_CLOSE: return OnClose(dialog, LONGFROMMP(mp1) == 0);
    case WM_DESTROY:
        // Also when the dialog ends without being closed, as when the player quits under it.
        if (dialog == TheTagEditor.EditorWindow) TheTagEditor = TagEditorState{};
        break;
    default: break;
    }
    return WinDefDlgProc(dialog, message, mp1, mp2);
}

}  // namespace

void OpenTagEditor(PlaylistRow* row) {
    TheTagEditor.PendingRow = row;
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, TagEditorProc, NULLHANDLE, kTagEditorDialog, nullptr);
    // A dialog that could not be made leaves no editor behind.
    if (TheTagEditor.EditorWindow == NULLHANDLE) TheTagEditor = TagEditorState{};
}
