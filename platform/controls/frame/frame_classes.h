// The private window classes of the frame's decorations (the title bar is WC_TITLEBAR).
#pragma once

#include "pm/types.h"

namespace pm::ctl {

constexpr PCSZ kSysMenuClass = "PmFrameSysMenu";
constexpr PCSZ kMinMaxClass = "PmFrameMinMax";

void RegisterTitleBarClass();
void RegisterSysMenuClass();
void RegisterMinMaxClass();

}  // namespace pm::ctl
