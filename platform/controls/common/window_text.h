// A window's text as the controls read and answer it.
#pragma once

#include <string>
#include <string_view>

#include "pm/win.h"

namespace pm::ctl {

// The window text, whole.
std::string WindowText(HWND hwnd);
// Fills the text fields of a WM_QUERYWINDOWPARAMS answer: the text cut to the buffer at a
// character boundary, or only its length.
void AnswerTextQuery(std::string_view text, WNDPARAMS& wp);

}  // namespace pm::ctl
