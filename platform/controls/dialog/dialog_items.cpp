/*
 * Walks a dialog's child windows to answer keyboard questions: where the focus goes next, which
 * control a mnemonic means and which button is the default. Nothing is cached: the searches
 * rebuild the list with DialogItems and ask the controls for kind and style afresh, so controls
 * added, hidden or disabled since the last key are taken into account. NextTabStop and NextInGroup
 * circle through that list, with TakesFocus as the filter. The searches change nothing; FocusItem
 * is the step that moves the focus and then acts on the control.
 */
#include "dialog_items.h"

#include <algorithm>
#include <string>

#include "char_fold.h"
#include "control_classes.h"
#include "control_data.h"
#include "menu_text.h"
#include "pm/button.h"
#include "pm/entryfield.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "pm/static.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

bool IsDecoration(HWND hwnd) {
    return IsOfClass(hwnd, WC_TITLEBAR) || IsOfClass(hwnd, kSysMenuClass) || IsOfClass(hwnd, kMinMaxClass) ||
           IsOfClass(hwnd, WC_MENU);
}

ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

std::ptrdiff_t IndexIn(const std::vector<HWND>& items, HWND hwnd) {
    const auto it = std::find(items.begin(), items.end(), hwnd);
    return it == items.end() ? -1 : it - items.begin();
}

// A run of dialog items: [first, end).
struct Span {
    std::size_t first = 0;
    std::size_t end = 0;
};

// The group of the item at `at`: from the nearest WS_GROUP at or before it to the next one.
Span GroupAround(const std::vector<HWND>& items, std::size_t at) {
    // The end starts behind the item, so the item's own WS_GROUP does not close its group. With
    // WS_GROUP on items 0 and 3 of five, item 1 gives [0, 3) and item 4 gives [3, 5).
    Span group{at, at + 1};
    while (group.first > 0 && !(StyleOf(items[group.first]) & WS_GROUP)) --group.first;
    while (group.end < items.size() && !(StyleOf(items[group.end]) & WS_GROUP)) ++group.end;
    return group;
}

// Tab into a radio group goes to its checked button, which is the user's choice; the item
// at `at` when it is no radio button or none of its group is checked.
HWND CheckedRadioOr(const std::vector<HWND>& items, std::size_t at) {
    if (!(DialogCodeOf(items[at]) & DLGC_RADIOBUTTON)) return items[at];
    const Span group = GroupAround(items, at);
    for (std::size_t i = group.first; i < group.end; ++i) {
        const HWND w = items[i];
        if ((DialogCodeOf(w) & DLGC_RADIOBUTTON) && TakesFocus(w) && SHORT1FROMMR(WinSendMsg(w, BM_QUERYCHECK, nullptr, nullptr))) {
            return w;
        }
    }
    return items[at];
}

}  // namespace

std::vector<HWND> DialogItems(HWND dialog) {
    std::vector<HWND> items;
    for (HWND w = WinQueryWindow(dialog, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
        if (!IsDecoration(w)) items.push_back(w);
    }
    return items;
}

ULONG DialogCodeOf(HWND control) {
    // A control that answers zero is judged by its class below, so zero means no answer here.
    if (const ULONG code = ULONGFROMMP(WinSendMsg(control, WM_QUERYDLGCODE, nullptr, nullptr))) return code;
    if (IsOfClass(control, WC_STATIC)) return DLGC_STATIC;
    if (IsOfClass(control, WC_BUTTON)) {
        return DLGC_BUTTON | DLGC_PUSHBUTTON | ((StyleOf(control) & BS_DEFAULT) ? DLGC_DEFAULT : 0);
    }
    return 0;
}

bool TakesFocus(HWND control) {
    return WinIsWindowVisible(control) && WinIsWindowEnabled(control) && !(DialogCodeOf(control) & DLGC_STATIC);
}

HWND ItemHolding(HWND dialog, HWND hwnd) {
    for (HWND w = hwnd; w && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
        if (WinQueryWindow(w, QW_PARENT) == dialog) return w;
    }
    return NULLHANDLE;
}

HWND NextTabStop(HWND dialog, HWND from, bool backward) {
    const std::vector<HWND> items = DialogItems(dialog);
    const auto count = static_cast<std::ptrdiff_t>(items.size());
    std::ptrdiff_t at = IndexIn(items, from);
    // A start that is not in the list is placed so that the first step lands on an end: forward
    // from count - 1 wraps to 0, backward from 0 wraps to count - 1.
    if (at < 0) at = backward ? 0 : count - 1;
    // The last step comes back to the start, so a lone tab stop returns itself; an empty list
    // never reaches the modulo.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const auto index = static_cast<std::size_t>(((at + (backward ? -step : step)) % count + count) % count);
        const HWND w = items[index];
        if ((StyleOf(w) & WS_TABSTOP) && TakesFocus(w)) return CheckedRadioOr(items, index);
    }
    return NULLHANDLE;
}

HWND NextInGroup(HWND dialog, HWND from, bool backward) {
    const std::vector<HWND> items = DialogItems(dialog);
    const std::ptrdiff_t at = IndexIn(items, from);
    if (at < 0) return NULLHANDLE;
    const Span group = GroupAround(items, static_cast<std::size_t>(at));
    const auto size = static_cast<std::ptrdiff_t>(group.end - group.first);
    const auto first = static_cast<std::ptrdiff_t>(group.first);
    // Stops short of a full circle, so the starting item is not returned. In a group of three,
    // backward from offset 0 gives (-1 % 3 + 3) % 3 = 2; the added size is needed because C++
    // keeps the sign in %.
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        const std::ptrdiff_t offset = ((at - first + (backward ? -step : step)) % size + size) % size;
        const HWND w = items[static_cast<std::size_t>(first + offset)];
        if (TakesFocus(w)) return w;
    }
    return NULLHANDLE;
}

HWND FirstFocusItem(HWND dialog) {
    if (const HWND stop = NextTabStop(dialog, NULLHANDLE, false)) return stop;
    for (HWND w : DialogItems(dialog)) {
        if (TakesFocus(w)) return w;
    }
    return NULLHANDLE;
}

HWND ItemOfMnemonic(HWND dialog, char32_t c) {
    const char32_t wanted = FoldCase(c);
    for (HWND w : DialogItems(dialog)) {
        // TakesFocus would rule out statics, whose mnemonic must be found here though they can't
        // take the focus themselves.
        if (!WinIsWindowVisible(w) || !WinIsWindowEnabled(w)) continue;
        if (!(DialogCodeOf(w) & (DLGC_STATIC | DLGC_BUTTON))) continue;
        if (MnemonicOf(WindowText(w)) == wanted) return w;
    }
    return NULLHANDLE;
}

HWND DefaultButton(HWND dialog) {
    for (HWND w : DialogItems(dialog)) {
        if ((DialogCodeOf(w) & DLGC_DEFAULT) && WinIsWindowVisible(w) && WinIsWindowEnabled(w)) return w;
    }
    return NULLHANDLE;
}

void FocusItem(HWND control, FocusReason reason) {
    // Asked before the focus moves, because handlers of the focus change may destroy the control.
    const ULONG code = DialogCodeOf(control);
    WinSetFocus(HWND_DESKTOP, control);
    if (!WinIsWindow(NULLHANDLE, control)) return;
    if (code & DLGC_ENTRYFIELD) WinSendMsg(control, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
    if (reason == FocusReason::Arrow && (code & DLGC_RADIOBUTTON)) WinSendMsg(control, BM_CLICK, nullptr, nullptr);
}

}  // namespace pm::ctl
