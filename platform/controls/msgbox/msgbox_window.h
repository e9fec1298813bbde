// The client window of a message box: text, icon, buttons, and the keys that answer.
#pragma once

#include "msgbox_buttons.h"
#include "pm/win.h"

namespace pm::ctl {

constexpr PCSZ kMessageBoxClass = "PmMessageBox";

// Fills a new box's client from the request; the client's size is returned as
// MPFROM2SHORT(cx, cy). mp1: const BoxRequest*.
constexpr ULONG kMessageBoxSetup = WM_USER;

// The button that has the focus at the start.
HWND DefaultButtonOfBox(HWND client);

}  // namespace pm::ctl
