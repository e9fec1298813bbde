// Check boxes and radio buttons: their state, their group, what a click does, their look.
#pragma once

#include "button_data.h"

namespace pm::ctl {

// Checks or unchecks the button; the state before.
bool SetChecked(HWND hwnd, ButtonData& data, bool checked);
// BM_QUERYCHECKINDEX's answer for the button's group.
LONG CheckedIndexInGroup(HWND hwnd);
// What a click does: an automatic button changes its state (a radio button unchecks the
// others of its group), then the owner is told. The owner may destroy the button.
void ClickStateButton(HWND hwnd, ButtonData& data);
// What the dialog manager learns of the button (WM_QUERYDLGCODE).
ULONG StateButtonDialogCode(HWND hwnd);

void PaintStateButton(HWND hwnd, const ButtonData& data);

}  // namespace pm::ctl
