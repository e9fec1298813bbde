// Registering the private window classes of the frame's decorations (their names are in
// control_classes.h; the title bar is WC_TITLEBAR).
#pragma once

#include "control_classes.h"
#include "pm/types.h"

namespace pm::ctl {

void RegisterTitleBarClass();
void RegisterSysMenuClass();
void RegisterMinMaxClass();

}  // namespace pm::ctl
