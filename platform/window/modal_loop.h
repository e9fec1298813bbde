// The one nested message loop of the layer, shared by menus, message boxes and tracking, and
// the input grab that keeps accelerators quiet while such a loop owns keyboard and pointer.
#pragma once

#include <functional>

#include "pm/win.h"

namespace pm::win {

enum class LoopEnd {
    Done,   // `done` said so
    Quit,   // WM_QUIT was fetched; it has been posted again for the loop outside
};

// Fetches and dispatches the calling thread's messages until `done` returns true (asked
// before every fetch). `filter`, when given, sees every message first and returns true for
// those it handled itself, which are then not dispatched. Safe to nest.
LoopEnd RunModalLoop(HAB hab, const std::function<bool()>& done, const std::function<bool(QMSG&)>& filter = {});

// While one lives on a thread, that thread's keys and pointer belong to a modal loop.
class InputGrab {
public:
    InputGrab();
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;
};
bool InputGrabbed();

// Popups that a modal loop shows (menus, tracking outlines) may take the keyboard on a real
// desktop, which focuses a newly shown window; when they are gone, this gives it back to the
// window the layer has active.
void ReturnKeyboardToActiveWindow();

// Mouse messages: the WM_MOUSEMOVE and WM_BUTTONn family.
bool IsMouseMessage(ULONG msg);

}  // namespace pm::win
