// Places where later parts of the layer plug into the window manager.
#pragma once

#include <functional>

#include "controls/common/window_services.h"
#include "pm/win.h"

namespace pm::win {

struct Queue;

// Runs the hooks of controls/common/window_services.h (AddPreTranslateHook) on a message.
bool RunPreTranslateHooks(Queue& queue, QMSG& msg);

}  // namespace pm::win
