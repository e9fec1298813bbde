// What the user does to a scroll bar: arrows and shaft (repeating while held), the thumb,
// keys. Each asks the owner to scroll; the owner may destroy the bar in its answer.
#pragma once

#include "scrollbar_data.h"

namespace pm::ctl {

MRESULT BarButtonDown(HWND hwnd, ScrollBarData& data, MPARAM mp1);
MRESULT BarPointerMoved(HWND hwnd, ScrollBarData& data, MPARAM mp1, MPARAM mp2);
MRESULT BarButtonUp(HWND hwnd, ScrollBarData& data);
void BarRepeatStep(HWND hwnd, ScrollBarData& data);   // the repeat timer of a held arrow or shaft
MRESULT BarChar(HWND hwnd, ScrollBarData& data, MPARAM mp1, MPARAM mp2);
// Ends a press early (the bar was disabled), telling the owner as a release would.
void BarEndPress(HWND hwnd, ScrollBarData& data);

constexpr ULONG kBarRepeatTimer = 1;

}  // namespace pm::ctl
