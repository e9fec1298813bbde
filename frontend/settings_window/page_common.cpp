// What the pages share: their initialisation and the reading and setting of their controls.
#include "core/private_messages.h"
#include "pm/button.h"
#include "pm/dialog.h"
#include "pm/slider.h"
#include "settings_window/pages.h"

MRESULT InitPage(HWND page, NotebookPageIndex index, MPARAM mp1, MPARAM mp2) {
    TheNotebook->Pages[index].PageWindow = page;
    WinPostMsg(page, PAGE_LOAD, nullptr, nullptr);
    return WinDefDlgProc(page, WM_INITDLG, mp1, mp2);
}

MRESULT PageLoaded(NotebookPageIndex index) {
    TheNotebook->Pages[index].Loaded = true;
    return MRFROMLONG(0);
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
