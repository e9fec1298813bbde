/*
 * Runs a nested fetch-and-dispatch loop on the calling thread until a condition holds or WM_QUIT
 * arrives, and counts the input grabs alive on that thread.
 */
#include "controls/common/window_services.h"

#include "window/layer_lock.h"
#include "window/state.h"

namespace pm::win {
namespace {

// A count and not a flag, so grabs can nest: with two alive it is 2, and after the inner one ends
// it is 1, still grabbed.
thread_local int t_grabDepth = 0;

}  // namespace

LoopEnd RunModalLoop(HAB hab, const std::function<bool()>& done, const std::function<bool(QMSG&)>& filter) {
    QMSG qmsg;
    while (!done()) {
        if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
            return LoopEnd::Quit;
        }
        if (filter && filter(qmsg)) continue;
        WinDispatchMsg(hab, &qmsg);
    }
    return LoopEnd::Done;
}

InputGrab::InputGrab() { ++t_grabDepth; }
InputGrab::~InputGrab() { --t_grabDepth; }
bool InputGrabbed() { return t_grabDepth > 0; }

void ReturnKeyboardToActiveWindow() {
    LayerLock lock;
    const Window* active = Find(TheDesktop().active);
    if (auto* backend = TheBackend(); backend && active && IsShown(active)) backend->ActivateWindow(active->handle);
}

bool IsMouseMessage(ULONG msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_BUTTON3DBLCLK) || (msg >= WM_BUTTON1MOTIONSTART && msg <= WM_BUTTON3CLICK);
}

}  // namespace pm::win
