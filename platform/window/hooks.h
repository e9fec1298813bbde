// Places where later parts of the layer plug into the window manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/common/window_services.h"
#include "pm/win.h"

namespace pm::win {

struct Queue;

// Runs the hooks of controls/common/window_services.h (AddPreTranslateHook) on a message.
bool RunPreTranslateHooks(Queue& queue, QMSG& msg);

// Files dropped from outside onto a window: the deepest window under the point and the
// point in its coordinates. Runs on the UI thread. Without a handler drops are ignored.
using FileDropHandler = std::function<void(HWND target, POINTL pos, const std::vector<std::string>& paths)>;
void SetFileDropHandler(FileDropHandler handler);

}  // namespace pm::win
