// Places where later parts of the layer plug into the window manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pm/win.h"

namespace pm::win {

struct Queue;

// Every message that WinGetMsg / WinPeekMsg (PM_REMOVE) is about to return passes the
// calling thread's hooks first, in the order they were added. A hook may change the message
// in place (an accelerator turns WM_CHAR into WM_COMMAND) or return true to swallow it.
// Returns an id for RemovePreTranslateHook, 0 when the thread has no queue.
int AddPreTranslateHook(std::function<bool(QMSG&)> hook);
void RemovePreTranslateHook(int id);
bool RunPreTranslateHooks(Queue& queue, QMSG& msg);

// Files dropped from outside onto a window: the deepest window under the point and the
// point in its coordinates. Runs on the UI thread. Without a handler drops are ignored.
using FileDropHandler = std::function<void(HWND target, POINTL pos, const std::vector<std::string>& paths)>;
void SetFileDropHandler(FileDropHandler handler);

}  // namespace pm::win
