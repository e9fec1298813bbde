// Push buttons.
//
// A push button posts WM_COMMAND (mp1 its id, mp2 CMDSRC_PUSHBUTTON and TRUE when the pointer
// pressed it) to its owner when it is clicked, or pressed with the space bar while it has the
// focus. Keys it does not use go on to its parent. "~" in the text marks a mnemonic.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_BUTTON = "#3";

constexpr ULONG BS_PUSHBUTTON = 0x0000;
// Drawn as the button that Enter presses while no other push button has the focus (a focused
// push button is drawn so itself).
constexpr ULONG BS_DEFAULT = 0x0400;

// Presses and releases the button as a click would: the owner receives its WM_COMMAND.
constexpr ULONG BM_CLICK = 0x0120;
