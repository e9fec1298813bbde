// What the pages share: their dialog procedure and the reading and setting of their controls.
#include "core/private_messages.h"
#include "pm/button.h"
#include "pm/dialog.h"
#include "pm/slider.h"
#include "settings_window/pages.h"

MRESULT RunPage(const PageBehaviour& behaviour, HWND page, ULONG message, MPARAM mp1, MPARAM mp2) {
    // The notebook's record is gone by the time its pages are destroyed: only the page's own
    // messages reach it.
    switch (message) {
    case WM_INITDLG:
        TheNotebook->Pages[behaviour.index].PageWindow = page;
        WinPostMsg(page, PAGE_LOAD, nullptr, nullptr);
        break;
    case PAGE_LOAD:
        behaviour.load(page);
        TheNotebook->Pages[behaviour.index].Loaded = true;
        return MRFROMLONG(0);
    case PAGE_APPLY:
        // A page closed before it was filled has nothing of the user's to apply.
        if (TheNotebook->Pages[behaviour.index].Loaded) behaviour.apply(page);
        return MRFROMLONG(0);
    case WM_CONTROL:
        if (behaviour.control && behaviour.control(page, mp1)) return MRFROMLONG(0);
        break;
    default: break;
    }
    return WinDefDlgProc(page, message, mp1, mp2);
}

bool IsChecked(HWND page, USHORT id) {
    return LONGFROMMR(WinSendDlgItemMsg(page, id, BM_QUERYCHECK, nullptr, nullptr)) != 0;
}

void SetCheck(HWND page, USHORT id, bool checked) {
    WinSendDlgItemMsg(page, id, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0), nullptr);
}

LONG SliderPosition(HWND page, USHORT id) {
    return LONGFROMMR(WinSendDlgItemMsg(page, id, SLM_QUERYSLIDERINFO,
                                        MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), nullptr));
}

void SetSliderPosition(HWND page, USHORT id, LONG position) {
    WinSendDlgItemMsg(page, id, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
                      MPFROMLONG(position));
}
