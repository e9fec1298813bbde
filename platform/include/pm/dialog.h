// Dialogs: frames built from dialog templates, with a dialog procedure and the dialog manager
// that moves the focus between their controls.
//
// A dialog is a frame window (WC_FRAME) made from a DialogTemplate of the resources
// (pm/resources.h): the template's FCF_ flags give the frame its title bar, system menu and
// border; every item becomes a child control of the frame, owned by it, in template order
// (which is the order Tab walks). Positions and sizes are dialog units: the dialog's x, y, cx
// and cy are those of the whole frame, relative to its parent (the screen for the desktop);
// an item's are relative to the frame's lower-left corner, border and title bar included.
// The dialog font is the template's FONT, else "8.Helv"; the frame carries it as its
// PP_FONTNAMESIZE, so the controls draw in it unless they have their own.
//
// The dialog procedure receives every message of the frame; what it leaves alone goes to
// WinDefDlgProc, which does the frame's work and the dialog manager's:
//  - Tab and Shift+Tab move the focus to the next / previous enabled, visible WS_TABSTOP
//    control (wrapping); the arrow keys move it within a WS_GROUP (a group starts at a control
//    with WS_GROUP and runs to the next one), and a radio button reached so is pressed;
//  - Enter presses the focused push button, else the default push button (BS_DEFAULT);
//  - Escape and the system menu's Close post WM_COMMAND DID_CANCEL;
//  - a character typed with Alt, or typed while the focus is on a control that does not take
//    text, chooses the control whose text marks it with "~": a button is pressed, a static
//    text gives the focus to the next control after it that takes the focus, others take it;
//  - WM_COMMAND dismisses the dialog with the command as its result.
// A control that gets the focus from the dialog manager and takes text has its whole text
// selected (EM_SETSEL).
//
// Modal dialogs (WinDlgBox, WinProcessDlg) run a nested message loop until WinDismissDlg;
// while it runs, the owner's top-level window is disabled, unless the owner is the desktop:
// a dialog with the desktop as parent and owner leaves every other window usable.
#pragma once

#include "pm/resources.h"
#include "pm/types.h"
#include "pm/win.h"

// ---- Results and messages -------------------------------------------------------------------
constexpr USHORT DID_OK = 1;
constexpr USHORT DID_CANCEL = 2;
constexpr USHORT DID_ERROR = 0xFFFF;   // WinProcessDlg / WinDlgBox: the dialog could not run

// To the dialog procedure after the controls exist, before the dialog is shown.
// mp1: the control that is to get the focus; mp2: the create parameters of WinLoadDlg /
// WinDlgBox. Answer TRUE when the procedure set the focus itself, FALSE to let the dialog
// manager give it to mp1.
constexpr ULONG WM_INITDLG = 0x003B;

// To a control, from the dialog manager: what kind of control it is (DLGC_ bits). Controls
// that do not answer count by their class: WC_STATIC as DLGC_STATIC, WC_BUTTON as a push
// button (with DLGC_DEFAULT for BS_DEFAULT).
constexpr ULONG WM_QUERYDLGCODE = 0x003A;
constexpr ULONG DLGC_ENTRYFIELD = 0x0001;    // takes text: gets its text selected, keeps typed characters
constexpr ULONG DLGC_BUTTON = 0x0002;        // a button of any kind: a mnemonic presses it (BM_CLICK)
constexpr ULONG DLGC_RADIOBUTTON = 0x0004;   // pressed when the arrow keys reach it
constexpr ULONG DLGC_STATIC = 0x0008;        // never takes the focus; its mnemonic goes to the next control
constexpr ULONG DLGC_DEFAULT = 0x0010;       // the default push button
constexpr ULONG DLGC_PUSHBUTTON = 0x0020;    // Enter presses it while it has the focus
constexpr ULONG DLGC_CHECKBOX = 0x0040;

// Frame style bit of a dialog template: place the dialog centred on its owner's top-level
// window (on the screen for a desktop owner) instead of at the template's x and y.
constexpr ULONG FS_CENTER = 0x0008;

using PFNDLGPROC = PFNWP;

// ---- Creating and running dialogs -----------------------------------------------------------

// A modeless dialog from template idDlg of module hmod (0: the executable). The dialog is
// shown (and, as a top-level window, activated) when the template's style has WS_VISIBLE.
// NULLHANDLE when the template is missing or a control cannot be created.
PM_API HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNDLGPROC pfnDlgProc, HMODULE hmod, ULONG idDlg,
                       PVOID pCreateParams);
// The same from a template in memory.
PM_API HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNDLGPROC pfnDlgProc, const DialogTemplate* pTemplate,
                         PVOID pCreateParams);
// Shows and activates the dialog and runs it modally until WinDismissDlg; returns the result
// given there (at once when it was dismissed already, e.g. during WM_INITDLG). The dialog
// still exists afterwards. DID_ERROR for a window that is not a dialog, or when the loop ends
// by WM_QUIT (which is posted again for the loop outside).
PM_API ULONG WinProcessDlg(HWND hwndDlg);
// WinLoadDlg, WinProcessDlg and WinDestroyWindow; DID_ERROR when the dialog cannot be made.
PM_API ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNDLGPROC pfnDlgProc, HMODULE hmod, ULONG idDlg,
                       PVOID pCreateParams);
// Hides the dialog and ends its modal loop with ulResult; a modeless dialog is only hidden.
PM_API BOOL WinDismissDlg(HWND hwndDlg, ULONG ulResult);
PM_API MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- Controls of a dialog -------------------------------------------------------------------
PM_API MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
PM_API BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
// The text, cut to cchBufferMax - 1 bytes (never inside a character); its length.
PM_API LONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
PM_API BOOL WinEnableControl(HWND hwndDlg, ULONG idItem, BOOL fEnable);

// Dialog units and pels. With fCalcWindowCoords TRUE the points are dialog units and become
// pels, else the other way. The units are those of the dialog's font; HWND_DESKTOP (or any
// window that is no dialog) uses the default dialog font "8.Helv".
PM_API BOOL WinMapDlgPoints(HWND hwndDlg, POINTL* prgwptl, ULONG cwpt, BOOL fCalcWindowCoords);
