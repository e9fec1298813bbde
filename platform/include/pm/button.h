// Push buttons, check boxes and radio buttons.
//
// A push button posts WM_COMMAND (mp1 its id, mp2 CMDSRC_PUSHBUTTON and TRUE when the pointer
// pressed it) to its owner when it is clicked, or pressed with the space bar while it has the
// focus. Keys it does not use go on to its parent. "~" in the text marks a mnemonic.
//
// Check boxes and radio buttons are clicked the same ways and tell their owner with a sent
// WM_CONTROL: mp1 MPFROM2SHORT(the button's id, BN_CLICKED), mp2 the button. The automatic
// kinds change their state first, so the owner reads the new one. A radio button belongs to a
// group: the run of its sibling windows (in their order, which is a dialog template's) from
// the nearest one with WS_GROUP at or before it to the next one with WS_GROUP. In a dialog,
// the arrow keys move the focus within the group and click each radio button they reach.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_BUTTON = "#3";

// The kind of button, in the low bits of the style.
constexpr ULONG BS_PUSHBUTTON = 0x0000;
constexpr ULONG BS_CHECKBOX = 0x0001;          // a box the owner checks and unchecks (BM_SETCHECK)
constexpr ULONG BS_AUTOCHECKBOX = 0x0002;      // a box that a click checks or unchecks
constexpr ULONG BS_RADIOBUTTON = 0x0003;       // a round button the owner checks
constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;   // a click checks it and unchecks the other radio buttons of its group
constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
// Drawn as the button that Enter presses while no other push button has the focus (a focused
// push button is drawn so itself).
constexpr ULONG BS_DEFAULT = 0x0400;

// Presses and releases the button as a click would: the owner hears of it as of a click.
constexpr ULONG BM_CLICK = 0x0120;
// The index (from 0) of the checked radio button among the radio buttons of the button's
// group; -1 when none is checked.
constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
// 1 when the check box or radio button is checked, else 0 (always 0 for a push button).
constexpr ULONG BM_QUERYCHECK = 0x0122;
// mp1 SHORT1 1 checks, 0 unchecks (no notification). The state before.
constexpr ULONG BM_SETCHECK = 0x0123;

// Notification code of check boxes and radio buttons (WM_CONTROL, SHORT2 of mp1).
constexpr USHORT BN_CLICKED = 1;
