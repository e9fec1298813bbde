// The controls of a dialog as the dialog manager walks them: in template order, with their
// kinds, tab stops and groups.
#pragma once

#include <vector>

#include "pm/dialog.h"

namespace pm::ctl {

// The dialog's controls (its children without the frame's decorations), in template order.
std::vector<HWND> DialogItems(HWND dialog);
// The DLGC_ bits of a control (WM_QUERYDLGCODE, else by its class).
ULONG DialogCodeOf(HWND control);
// Shown, enabled and not a static text.
bool TakesFocus(HWND control);
// The control of the dialog that holds `hwnd` (a child of a control, such as a combo box's
// entry field, counts as that control); null when none does.
HWND ItemHolding(HWND dialog, HWND hwnd);

// Where Tab goes from `from` (null: from before the first control); null when nowhere.
HWND NextTabStop(HWND dialog, HWND from, bool backward);
// Where an arrow key goes from `from` within its group; null when nowhere else.
HWND NextInGroup(HWND dialog, HWND from, bool backward);
// The control that takes the focus first: the first tab stop, else the first that takes it.
HWND FirstFocusItem(HWND dialog);
// The control whose text marks the character as its mnemonic, among statics and buttons.
HWND ItemOfMnemonic(HWND dialog, char32_t c);
// The enabled, shown default push button.
HWND DefaultButton(HWND dialog);

enum class FocusReason { Tab, Arrow, Mnemonic };
// Gives the focus to a control as the dialog manager does: text selected in entry fields,
// radio buttons pressed when reached with an arrow.
void FocusItem(HWND control, FocusReason reason);

}  // namespace pm::ctl
