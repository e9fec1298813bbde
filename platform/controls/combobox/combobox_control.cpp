// WC_COMBOBOX: the window procedure; the parts are a WC_ENTRYFIELD and a WC_LISTBOX.
#include <cstring>
#include <memory>
#include <string>

#include "combo_data.h"
#include "control_classes.h"
#include "control_data.h"
#include "mouse_params.h"
#include "pm/dialog.h"
#include "utf8.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

constexpr USHORT kEntryLimit = 255;

// TRUE from WM_CREATE stops the creation, so each failure returns it. The record is attached last:
// until then ComboWndProc finds none and leaves notifications from the new parts to the default
// procedure.
MRESULT Create(HWND combo, MPARAM mp2) {
    auto data = std::make_unique<ComboData>();
    const auto* create = static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2));
    const ULONG kind = KindOf(combo);
    const ULONG disabled = WinQueryWindowULong(combo, QWL_STYLE) & WS_DISABLED;
    if (kind != CBS_DROPDOWNLIST) {
        data->entry = WinCreateWindow(combo, WC_ENTRYFIELD, create && create->pszText ? create->pszText : "",
                                      WS_VISIBLE | ES_AUTOSCROLL | disabled, 0, 0, 0, 0, combo, HWND_TOP, CBID_EDIT,
                                      nullptr, nullptr);
        if (!data->entry) return MRFROMLONG(TRUE);
        WinSendMsg(data->entry, EM_SETTEXTLIMIT, MPFROMSHORT(kEntryLimit), nullptr);
    }
    // Parent and owner differ for a drop-down list: the desktop as parent lets it reach beyond the
    // combo box, while the combo box as owner receives its WM_CONTROL.
    data->list = kind == CBS_SIMPLE
                     ? WinCreateWindow(combo, WC_LISTBOX, "", WS_VISIBLE | disabled, 0, 0, 0, 0, combo, HWND_BOTTOM,
                                       CBID_LIST, nullptr, nullptr)
                     : WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", 0, 0, 0, 0, 0, combo, HWND_TOP, CBID_LIST, nullptr,
                                       nullptr);
    if (!data->list) return MRFROMLONG(TRUE);
    return MRFROMLONG(AttachData(combo, std::move(data)) ? FALSE : TRUE);
}

void Destroy(HWND combo) {
    // Detached before the list is destroyed, so that a message arriving meanwhile finds no record;
    // the record itself is freed on return.
    const std::unique_ptr<ComboData> data = DetachData<ComboData>(combo);
    // The drop-down list lives on the desktop, so it does not go with the children.
    if (data && KindOf(combo) != CBS_SIMPLE) WinDestroyWindow(data->list);
}

MRESULT SetParams(HWND combo, ComboData& data, const WNDPARAMS* wp) {
    if (!wp || !(wp->fsStatus & WPM_TEXT)) return MRFROMLONG(TRUE);
    // cchText bounds the read, so the text needs no terminating null: "abcdef" with a cchText of 3
    // sets "abc".
    const std::string text(wp->pszText ? wp->pszText : "", wp->pszText ? strnlen(wp->pszText, wp->cchText) : 0);
    if (data.entry) return MRFROMLONG(WinSetWindowText(data.entry, text.c_str()));
    const int index = LONGFROMMR(WinSendMsg(data.list, LM_SEARCHSTRING, MPFROM2SHORT(0, static_cast<USHORT>(LIT_FIRST)),
                                            MPFROMP(text.c_str())));
    // Without an entry field the text picks an item, and no match clears the selection. syncing
    // stays off here, so PartNotified passes an LN_SELECT on to the owner, whose code may destroy
    // the window; hence the check that follows.
    WinSendMsg(data.list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMLONG(index != LIT_NONE));
    if (WinIsWindow(NULLHANDLE, combo)) Redraw(combo, data);
    return MRFROMLONG(TRUE);
}

MRESULT QueryParams(const ComboData& data, WNDPARAMS* wp) {
    if (!wp) return nullptr;
    if (data.entry) return WinSendMsg(data.entry, WM_QUERYWINDOWPARAMS, MPFROMP(wp), nullptr);
    AnswerTextQuery(SelectedText(data), *wp);
    return MRFROMLONG(TRUE);
}

void FocusChanged(HWND combo, ComboData& data, MPARAM mp1, bool receiving) {
    // The entry field takes the focus in place of the combo box; losing it is then seen as
    // EN_KILLFOCUS in PartNotified.
    if (receiving && data.entry) {
        WinSetFocus(HWND_DESKTOP, data.entry);
        return;
    }
    if (data.entry) return;
    data.focused = receiving;
    // mp1 names the other window of the focus change; the list taking the focus does not close it.
    if (!receiving && HWNDFROMMP(mp1) != data.list) ShowList(combo, data, false);
    Redraw(combo, data);
}

MRESULT ButtonDown(HWND combo, ComboData& data, MPARAM mp1) {
    if (!WinIsWindowEnabled(combo) || KindOf(combo) == CBS_SIMPLE) return nullptr;
    const POINTL p = PointOf(mp1);
    const RECTL button = ButtonRect(combo);
    // Only x is compared, since the button spans the full height of the window.
    const bool onButton = p.x >= button.xLeft && p.x < button.xRight;
    // Without an entry field a press anywhere in the box toggles the list.
    if (!data.entry || onButton) {
        WinSetFocus(HWND_DESKTOP, data.entry ? data.entry : combo);
        // The focus change runs other code, which may have destroyed the combo box and freed data.
        if (!WinIsWindow(NULLHANDLE, combo)) return MRFROMLONG(TRUE);
        ShowList(combo, data, !data.dropped);
    }
    return MRFROMLONG(TRUE);
}

MRESULT ComboWndProc(HWND combo, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return Create(combo, mp2);
    ComboData* data = DataOf<ComboData>(combo);
    if (!data) return WinDefWindowProc(combo, msg, mp1, mp2);
    // List box messages sent to the combo box go to its list, so an owner can fill and query it
    // like a list box. The text shown may change with them, hence the redraw.
    if (msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL) {
        const MRESULT result = WinSendMsg(data->list, msg, mp1, mp2);
        if (WinIsWindow(NULLHANDLE, combo)) Redraw(combo, *data);
        return result;
    }
    if (msg >= EM_QUERYCHANGED && msg <= EM_QUERYTEXTLIMIT) return data->entry ? WinSendMsg(data->entry, msg, mp1, mp2) : nullptr;
    switch (msg) {
    case WM_DESTROY: Destroy(combo); return nullptr;
    case WM_PAINT: PaintCombo(combo, *data); return nullptr;
    case WM_SIZE: LayoutCombo(combo, *data); return nullptr;
    case WM_CONTROL: return PartNotified(combo, *data, mp1);
    case WM_CHAR: return ComboChar(combo, *data, mp1, mp2);
    case WM_SETFOCUS: FocusChanged(combo, *data, mp1, SHORT1FROMMP(mp2) != 0); return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK: return ButtonDown(combo, *data, mp1);
    case WM_SETWINDOWPARAMS: return SetParams(combo, *data, static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1)));
    case WM_QUERYWINDOWPARAMS: return QueryParams(*data, static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1)));
    case WM_QUERYDLGCODE: return MRFROMLONG(data->entry ? DLGC_ENTRYFIELD : 0);
    case CBM_SHOWLIST: ShowList(combo, *data, BOOLFROMMP(mp1)); return MRFROMLONG(TRUE);
    case CBM_ISLISTSHOWING: return MRFROMLONG(data->dropped || KindOf(combo) == CBS_SIMPLE);
    case WM_ENABLE: {
        const BOOL enabled = BOOLFROMMP(mp1);
        // A drop-down list is closed rather than disabled; the list of a CBS_SIMPLE box stays in
        // view, so it is disabled with the box.
        if (!enabled) ShowList(combo, *data, false);
        if (data->entry) WinEnableWindow(data->entry, enabled);
        if (KindOf(combo) == CBS_SIMPLE) WinEnableWindow(data->list, enabled);
        Redraw(combo, *data);
        return nullptr;
    }
    case WM_SHOW:
        // The drop-down list is not a child, so it would stay on the screen when the combo box is
        // hidden.
        if (!BOOLFROMMP(mp1)) ShowList(combo, *data, false);
        return nullptr;
    case WM_PRESPARAMCHANGED: LayoutCombo(combo, *data); return nullptr;
    default: return WinDefWindowProc(combo, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterComboBoxClass() { WinRegisterClass(NULLHANDLE, WC_COMBOBOX, ComboWndProc, 0, kControlWords); }

}  // namespace pm::ctl
