/*
 * Runs one modal dialog that shows the version and the settings path and stores its position when
 * it closes. InfoDialogWindow ties the handlers together: initialisation sets it, a second dialog
 * that finds it set gives way to the first, and closing or destruction clears it.
 */
#include "settings_window/info_dialog.h"

#include <string>

#include "host/dialog_ids.h"
#include "pm/dialog.h"
#include "settings/settings.h"

namespace {

void RaiseOpenDialog() {
    WinSetWindowPos(InfoDialogWindow, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, InfoDialogWindow);
}

MRESULT OnInitDialog(HWND dialog) {
    if (InfoDialogWindow != NULLHANDLE) {
        RaiseOpenDialog();
        WinDismissDlg(dialog, DID_CANCEL);
        // TRUE tells PM that the focus was set here, so it stays on the raised dialog.
        return MRFROMLONG(TRUE);
    }
    WinSetDlgItemText(dialog, kInfoVersionText, "Version " ZEPHTUN_VERSION);
    WinSetDlgItemText(dialog, kInfoSettingsFileText, SettingsFilePath().c_str());
    WinSetWindowPos(dialog, HWND_TOP, TheSettings->InfoX, TheSettings->InfoY, 0, 0, SWP_MOVE | SWP_ACTIVATE);
    InfoDialogWindow = dialog;
    return MRFROMLONG(FALSE);
}

void OnClose(HWND dialog) {
    SWP position;
    // A minimized dialog's position is not the one to reopen at, so the stored values stay.
    if (WinQueryWindowPos(dialog, &position) && (position.fl & SWP_MINIMIZE) == 0) {
        TheSettings->InfoX = position.x;
        TheSettings->InfoY = position.y;
    }
    WinDismissDlg(dialog, DID_OK);
    InfoDialogWindow = NULLHANDLE;
}

MRESULT InfoDialogProc(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_INITDLG: return OnInitDialog(dialog);
    case WM_COMMAND:
        // OK goes through WM_CLOSE so that OnClose stores the position before dismissing.
        if (SHORT1FROMMP(mp1) == DID_OK) WinPostMsg(dialog, WM_CLOSE, nullptr, nullptr);
        return MRFROMLONG(0);
    case WM_CLOSE: OnClose(dialog); return MRFROMLONG(0);
    case WM_DESTROY:
        // Also when the dialog ends without being closed, as when the player quits under it.
        if (dialog == InfoDialogWindow) InfoDialogWindow = NULLHANDLE;
        break;
    default: break;
    }
    return WinDefDlgProc(dialog, message, mp1, mp2);
}

}  // namespace

void OpenInfoDialog() { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, InfoDialogProc, NULLHANDLE, kInfoDialog, nullptr); }
