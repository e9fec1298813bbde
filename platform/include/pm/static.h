// Static controls: text that the user reads but does not change.
//
// A text static draws its window text in its PP_FONTNAMESIZE with PP_FOREGROUNDCOLOR on
// PP_BACKGROUNDCOLOR (looked up through its owners; the dialog background and window text
// colours when none is set). The DT_ flags of pm/gpi.h in the style place the text: DT_LEFT,
// DT_CENTER, DT_RIGHT, DT_TOP, DT_VCENTER, DT_BOTTOM, DT_MNEMONIC, and DT_WORDBREAK, which
// wraps the text over as many lines as it needs ("\n" starts a new line).
#pragma once

#include "pm/gpi.h"
#include "pm/win.h"

constexpr PCSZ WC_STATIC = "#5";

// The kind of static, in the low bits of the style (below the DT_ flags).
constexpr ULONG SS_TEXT = 0x0001;
