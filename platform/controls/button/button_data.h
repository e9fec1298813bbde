// The record of a button, and the kinds of button the style gives.
#pragma once

#include "pm/button.h"

namespace pm::ctl {

struct ButtonData {
    bool pressed = false;    // drawn pushed in
    bool tracking = false;   // button 1 went down on it; the pointer is captured
    bool spaceDown = false;
    bool checked = false;    // check boxes and radio buttons
};

inline ULONG KindOf(ULONG style) { return style & BS_PRIMARYSTYLES; }
inline bool IsRadioKind(ULONG style) { return KindOf(style) == BS_RADIOBUTTON || KindOf(style) == BS_AUTORADIOBUTTON; }
inline bool IsCheckBoxKind(ULONG style) { return KindOf(style) == BS_CHECKBOX || KindOf(style) == BS_AUTOCHECKBOX; }
// Check boxes and radio buttons: buttons with a state.
inline bool IsStateKind(ULONG style) { return IsRadioKind(style) || IsCheckBoxKind(style); }
inline bool IsStateButton(HWND hwnd) { return IsStateKind(WinQueryWindowULong(hwnd, QWL_STYLE)); }

}  // namespace pm::ctl
