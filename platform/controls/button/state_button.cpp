/*
 * Keeps the checked state of check boxes and radio buttons and works out which radio buttons
 * belong together. A group is found anew from the sibling order and WS_GROUP styles at each use,
 * so nothing is stored that could go stale. Other buttons are read and changed by message only, as
 * their records belong to their own windows.
 */
#include "state_button.h"

#include <algorithm>
#include <vector>

#include "control_data.h"
#include "pm/dialog.h"
#include "relations.h"

namespace pm::ctl {
namespace {

ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

// The run of the button's siblings from the nearest WS_GROUP at or before it to the next
// WS_GROUP, in sibling order.
std::vector<HWND> GroupOf(HWND button) {
    // For siblings A (WS_GROUP), B, C, D (WS_GROUP), the group of B is A, B, C. Without any
    // WS_GROUP it is all the siblings.
    std::vector<HWND> siblings;
    for (HWND w = WinQueryWindow(WinQueryWindow(button, QW_PARENT), QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
        siblings.push_back(w);
    }
    const auto at = std::find(siblings.begin(), siblings.end(), button);
    if (at == siblings.end()) return {button};
    auto first = at;
    while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
    auto end = at + 1;
    while (end != siblings.end() && !(StyleOf(*end) & WS_GROUP)) ++end;
    return {first, end};
}

std::vector<HWND> RadioButtonsOfGroup(HWND button) {
    std::vector<HWND> radios;
    for (HWND w : GroupOf(button)) {
        if (IsOfClass(w, WC_BUTTON) && IsRadioKind(StyleOf(w))) radios.push_back(w);
    }
    return radios;
}

}  // namespace

bool SetChecked(HWND hwnd, ButtonData& data, bool checked) {
    const bool before = data.checked;
    if (before != checked) {
        data.checked = checked;
        WinInvalidateRect(hwnd, nullptr, FALSE);
    }
    return before;
}

LONG CheckedIndexInGroup(HWND hwnd) {
    // The index counts radio buttons only, so a text or check box between them takes no number; -1
    // means none is checked.
    const std::vector<HWND> radios = RadioButtonsOfGroup(hwnd);
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (SHORT1FROMMR(WinSendMsg(radios[i], BM_QUERYCHECK, nullptr, nullptr))) return static_cast<LONG>(i);
    }
    return -1;
}

void ClickStateButton(HWND hwnd, ButtonData& data) {
    switch (KindOf(StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX: SetChecked(hwnd, data, !data.checked); break;
    case BS_AUTORADIOBUTTON:
        for (HWND other : RadioButtonsOfGroup(hwnd)) {
            // BM_SETCHECK only sets the state and notifies no one, so the owner hears of one
            // click.
            if (other != hwnd) WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(FALSE), nullptr);
        }
        SetChecked(hwnd, data, true);
        break;
    default: break;
    }
    // Sent for the non-automatic kinds too, whose state is left to the owner, and last, when the
    // new state can already be queried.
    NotifyOwner(hwnd, BN_CLICKED, MPFROMHWND(hwnd));
}

ULONG StateButtonDialogCode(HWND hwnd) {
    return DLGC_BUTTON | (IsRadioKind(StyleOf(hwnd)) ? DLGC_RADIOBUTTON : DLGC_CHECKBOX);
}

}  // namespace pm::ctl
