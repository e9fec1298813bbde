// Running a dialog modally and ending it.
#include "dialog_record.h"
#include "relations.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

// The owner's window is out of reach while the dialog runs; a desktop owner leaves all usable.
void DisableOwner(HWND dialog, DialogRecord& record) {
    const HWND owner = TopLevelOf(WinQueryWindow(dialog, QW_OWNER));
    if (!owner || owner == TopLevelOf(dialog) || !WinIsWindowEnabled(owner)) return;
    WinEnableWindow(owner, FALSE);
    record.disabled.push_back(owner);
}

// The windows the run disabled come back, and the one active before takes the activation
// back from the dialog before the dialog goes, so that no other window gets it.
void EndModality(HWND dialog, DialogRecord& record) {
    for (HWND w : record.disabled) WinEnableWindow(w, TRUE);
    record.disabled.clear();
    const HWND before = record.activeBefore;
    record.activeBefore = NULLHANDLE;
    if (before && before != dialog && WinQueryActiveWindow(HWND_DESKTOP) == TopLevelOf(dialog) &&
        WinIsWindowVisible(before) && WinIsWindowEnabled(before)) {
        WinSetActiveWindow(HWND_DESKTOP, before);
    }
}

void Show(HWND dialog) {
    if (WinQueryWindow(dialog, QW_PARENT) == HWND_DESKTOP) {
        WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
        // Activating brings the focus in: where it was last, else to the first control.
        WinSetActiveWindow(HWND_DESKTOP, dialog);
    } else {
        WinShowWindow(dialog, TRUE);
        WinSetFocus(HWND_DESKTOP, dialog);
    }
}

}  // namespace
}  // namespace pm::ctl

using namespace pm::ctl;

ULONG WinProcessDlg(HWND hwndDlg) {
    const std::shared_ptr<DialogRecord> record = FindDialogRecord(hwndDlg);
    if (!record || record->modal) return DID_ERROR;
    if (record->dismissed) return record->result;
    const HAB hab = pm::win::CurrentThreadQueue().hab;
    if (!hab) return DID_ERROR;
    record->modal = true;
    record->activeBefore = WinQueryActiveWindow(HWND_DESKTOP);
    DisableOwner(hwndDlg, *record);
    Show(hwndDlg);
    const pm::win::LoopEnd end =
        pm::win::RunModalLoop(hab, [&] { return record->dismissed || !WinIsWindow(NULLHANDLE, hwndDlg); });
    // Ended other than by WinDismissDlg (WM_QUIT, the dialog destroyed): the owner comes back.
    if (!record->dismissed) EndModality(hwndDlg, *record);
    record->modal = false;
    return end == pm::win::LoopEnd::Done && record->dismissed ? record->result : DID_ERROR;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNDLGPROC pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
    const HWND dialog = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!dialog) return DID_ERROR;
    const ULONG result = WinProcessDlg(dialog);
    if (WinIsWindow(NULLHANDLE, dialog)) WinDestroyWindow(dialog);
    return result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG ulResult) {
    const std::shared_ptr<DialogRecord> record = FindDialogRecord(hwndDlg);
    if (!record) return FALSE;
    record->result = ulResult;
    record->dismissed = true;
    if (record->modal) EndModality(hwndDlg, *record);
    WinShowWindow(hwndDlg, FALSE);
    return TRUE;
}
