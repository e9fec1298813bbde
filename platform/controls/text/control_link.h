// What the editing controls share with their surroundings: notifications to the owner, the
// clipboard of the backend, and colours a control sets on itself alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pm/win.h"

namespace pm::ctl {

// Sends WM_CONTROL (the control's id and `code`, mp2 `data`) to the control's owner and
// answers whether the control still exists afterwards: the owner may destroy it.
bool NotifyOwner(HWND control, USHORT code, MPARAM data);

// The window text, whole.
std::string WindowText(HWND hwnd);
// Fills the text fields of a WM_QUERYWINDOWPARAMS answer: the text cut to the buffer at a
// character boundary, or only its length.
void AnswerTextQuery(std::string_view text, WNDPARAMS& wp);
// The top-level window holding a window (itself for one); null for the desktop or none.
HWND TopLevelOf(HWND hwnd);

std::string ClipboardText();
void SetClipboardText(std::string_view utf8);

// A colour presentation parameter of this window only (not inherited, as a field is not
// coloured like the dialog around it), else the system colour; RGB.
std::uint32_t OwnRgb(HWND hwnd, ULONG presParam, LONG sysColor);

// The pointer position of a mouse message's mp1, in window coordinates.
POINTL PointOf(MPARAM mp1);
// The KC_ shift flags of a mouse message's mp2.
USHORT MouseKeys(MPARAM mp2);

}  // namespace pm::ctl
