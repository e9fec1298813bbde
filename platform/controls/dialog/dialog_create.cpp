// Making a dialog from its template: the frame, its place, its controls, WM_INITDLG.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_items.h"
#include "dialog_record.h"
#include "dialog_units.h"
#include "pm/screen.h"
#include "relations.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

// Position and size are converted separately, so controls of equal size in dialog units get equal
// sizes in pels wherever they stand.
RECTL ToPels(const DialogUnits& units, LONG x, LONG y, LONG cx, LONG cy) {
    const LONG left = ToPelsX(units, x), bottom = ToPelsY(units, y);
    return {left, bottom, left + ToPelsX(units, cx), bottom + ToPelsY(units, cy)};
}

// The rectangle a window covers in the coordinates of `parent`.
RECTL RectIn(HWND hwnd, HWND parent) {
    // The queried position is relative to the window's own parent, so the corner is mapped; the
    // size holds in either coordinates.
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    POINTL corner{swp.x, swp.y};
    WinMapWindowPoints(WinQueryWindow(hwnd, QW_PARENT), parent, &corner, 1);
    return {corner.x, corner.y, corner.x + swp.cx, corner.y + swp.cy};
}

// Where the dialog goes: as the template says, or centred on its owner with FS_CENTER; a
// dialog on the desktop is kept on the screen.
RECTL Placement(HWND parent, HWND owner, const DialogTemplate& tmpl, const RECTL& wanted) {
    // Only the corner is ever moved; the width and height stay as asked.
    RECTL r = wanted;
    const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
    if (tmpl.style & FS_CENTER) {
        // The screen is the fallback when a desktop dialog has no visible top-level window to
        // centre on.
        RECTL around{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
        if (parent != HWND_DESKTOP) {
            // A dialog inside another window is centred on that parent, not on its owner, in the
            // parent's own coordinates.
            WinQueryWindowRect(parent, &around);
        } else if (const HWND top = TopLevelOf(owner); top && WinIsWindowVisible(top)) {
            around = RectIn(top, HWND_DESKTOP);
        }
        // In a width of 1024 starting at 0, a dialog 300 wide starts at (1024 - 300) / 2 = 362.
        // One wider than the area gets a negative offset and sticks out on both sides: 400 wide
        // over 100 to 300 starts at 0.
        r.xLeft = around.xLeft + (around.xRight - around.xLeft - cx) / 2;
        r.yBottom = around.yBottom + (around.yTop - around.yBottom - cy) / 2;
    }
    if (parent == HWND_DESKTOP) {
        const POINTL corner = PmPlaceOnScreen({r.xLeft, r.yBottom}, {cx, cy});
        r.xLeft = corner.x;
        r.yBottom = corner.y;
    }
    return {r.xLeft, r.yBottom, r.xLeft + cx, r.yBottom + cy};
}

void SetPresParamBytes(HWND hwnd, ULONG id, std::span<const BYTE> value) {
    WinSetPresParam(hwnd, id, static_cast<ULONG>(value.size()), const_cast<BYTE*>(value.data()));
}

// The packed parameters and the control data live only until this method returns, so a control
// must copy what it needs while it is being created.
bool CreateItem(HWND dialog, const DialogUnits& units, const DialogItemTemplate& item) {
    const RECTL r = ToPels(units, item.x, item.y, item.cx, item.cy);
    std::vector<BYTE> presParams = win::PackPresParams(item.presParams);
    // Control data goes over in storage aligned for any record.
    std::vector<std::max_align_t> controlData((item.controlData.size() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    // The storage is rounded up to whole units: with units of 16 bytes, 20 bytes of data take (20
    // + 15) / 16 = 2 units, and the tail stays zero. Empty data skips the copy, as its pointer may
    // be null, and the control is then given a null pointer.
    if (!item.controlData.empty()) std::memcpy(controlData.data(), item.controlData.data(), item.controlData.size());
    // The dialog is parent and owner alike, so the control's notices come to it. HWND_BOTTOM puts
    // each control below the earlier ones, which makes the z-order the template's order; the
    // search from a label to its control relies on that.
    return WinCreateWindow(dialog, item.className, item.text, item.style, r.xLeft, r.yBottom, r.xRight - r.xLeft,
                           r.yTop - r.yBottom, dialog, HWND_BOTTOM, item.id,
                           controlData.empty() ? nullptr : controlData.data(),
                           presParams.empty() ? nullptr : presParams.data()) != NULLHANDLE;
}

}  // namespace
}  // namespace pm::ctl

using namespace pm::ctl;

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNDLGPROC pfnDlgProc, const DialogTemplate* pTemplate,
                  PVOID pCreateParams) {
    if (!pTemplate || !WinIsWindow(NULLHANDLE, hwndParent)) return NULLHANDLE;
    const DialogTemplate& tmpl = *pTemplate;
    auto record = std::make_shared<DialogRecord>();
    record->dialogProc = pfnDlgProc;
    record->font = tmpl.font && *tmpl.font ? tmpl.font : kDefaultDialogFont;
    // The units come from the same font the dialog is given below, so the layout fits its text.
    const DialogUnits units = UnitsOfFont(record->font);

    // Dialogs are placed by their template, not by the shell.
    ULONG flags = tmpl.frameFlags & ~FCF_SHELLPOSITION;
    // The frame is made hidden whatever the template says, so it is not seen half built;
    // WS_VISIBLE is honoured at the end.
    const HWND dialog = WinCreateStdWindow(hwndParent, tmpl.style & ~WS_VISIBLE, &flags, nullptr, tmpl.title ? tmpl.title : "",
                                           0, NULLHANDLE, tmpl.id, nullptr);
    if (!dialog) return NULLHANDLE;
    if (hwndOwner != NULLHANDLE && hwndOwner != HWND_DESKTOP) WinSetOwner(dialog, hwndOwner);
    // The extra byte carries the terminating zero: a name of 10 characters is passed as 11 bytes.
    WinSetPresParam(dialog, PP_FONTNAMESIZE, static_cast<ULONG>(record->font.size() + 1), record->font.data());
    for (const PresParamTemplate& param : tmpl.presParams) SetPresParamBytes(dialog, param.id, param.value);
    // The record is registered before the subclassing, so it can already be found when the
    // dialog's procedure starts to receive messages.
    AddDialogRecord(dialog, record);
    record->frameProc = WinSubclassWindow(dialog, DialogShellProc);

    const RECTL r = Placement(hwndParent, hwndOwner, tmpl, ToPels(units, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy));
    // Without SWP_ZORDER the null handle is ignored and the stacking order stays.
    WinSetWindowPos(dialog, NULLHANDLE, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom, SWP_MOVE | SWP_SIZE);
    for (const DialogItemTemplate& item : tmpl.items) {
        if (!CreateItem(dialog, units, item)) {
            // Destroying the dialog takes the controls made so far with it.
            WinDestroyWindow(dialog);
            return NULLHANDLE;
        }
    }

    // Whatever WM_INITDLG answers: the focus goes where the procedure put it, else to the first
    // control when the dialog is activated (WinDefDlgProc, WM_SETFOCUS).
    WinSendMsg(dialog, WM_INITDLG, MPFROMHWND(FirstFocusItem(dialog)), pCreateParams);
    // The dialog procedure may have destroyed the window while handling WM_INITDLG.
    if (!WinIsWindow(NULLHANDLE, dialog)) return NULLHANDLE;
    // A dialog dismissed during WM_INITDLG is never shown, but its handle is still returned while
    // the window exists.
    if ((tmpl.style & WS_VISIBLE) && !record->dismissed) {
        if (hwndParent == HWND_DESKTOP) {
            WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
            // Activation brings the focus to a desktop dialog; one inside another window is merely
            // shown and does not take the activation.
            WinSetActiveWindow(HWND_DESKTOP, dialog);
        } else {
            WinShowWindow(dialog, TRUE);
        }
    }
    // Showing and activating run the dialog's procedure again, so the handle is checked once more
    // before it is given out.
    return WinIsWindow(NULLHANDLE, dialog) ? dialog : NULLHANDLE;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNDLGPROC pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
    // If no template is found the pointer is null, and WinCreateDlg answers NULLHANDLE.
    return WinCreateDlg(hwndParent, hwndOwner, pfnDlgProc, pm::win::FindDialogTemplate(hmod, idDlg), pCreateParams);
}
