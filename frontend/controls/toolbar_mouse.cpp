// Mouse button 1 on the bar. A plain button acts when it is released over itself; a button
// with a press command sends it on going down and when the pointer comes back onto it while
// held, and its command when released or when the pointer leaves it, so the owner sees a
// down and an up around every stretch of holding.
#include "controls/toolbar_internal.h"

namespace toolbar {
namespace {

HWND OwnerOf(HWND window) { return WinQueryWindow(window, QW_OWNER); }

bool StillThere(HWND window) { return WinIsWindow(WinQueryAnchorBlock(window), window) != FALSE; }

// Sends a command to the owner at once; false when that destroyed the toolbar.
bool SendCommand(HWND window, USHORT command) {
    WinSendMsg(OwnerOf(window), WM_COMMAND, MPFROMSHORT(command), nullptr);
    return StillThere(window);
}

void PostCommand(HWND window, USHORT command) {
    WinPostMsg(OwnerOf(window), WM_COMMAND, MPFROMSHORT(command), nullptr);
}

void Draw(HWND window, ToolButton& button, ButtonState drawn) {
    button.State = drawn;
    WinSendMsg(window, TBM_DRAWITEM, MPFROMP(&button), nullptr);
}

// The pointer is over `hit` while a button is held: the held button follows it in and out.
// False when a command sent on the way destroyed the toolbar.
bool FollowHeldButton(HWND window, ToolBarState& state, const ToolButton* hit) {
    ToolButton& held = *state.PressedItem;
    if (hit != &held) {
        HideHint(state);
        if (held.State != ButtonState::Pressed) return true;
        if (held.PressCommand != 0 && !SendCommand(window, held.Command)) return false;
        Draw(window, held, ButtonState::Up);
    } else if (held.State == ButtonState::Up) {
        if (held.PressCommand != 0 && !SendCommand(window, held.PressCommand)) return false;
        Draw(window, held, ButtonState::Pressed);
    }
    return true;
}

}  // namespace

MRESULT OnMouseMove(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2) {
    WinStartTimer(WinQueryAnchorBlock(window), window, kHintTimer, kHintDelayMs);
    ToolButton* hit = HitTest(state, PointerOf(mp1));
    if (hit != state.HotItem) {
        HideHint(state);
        state.HotItem = hit;
    }
    if (state.PressedItem != nullptr && !FollowHeldButton(window, state, hit)) return MRFROMLONG(1);
    if (hit == nullptr) HideHint(state);
    WinDefWindowProc(window, WM_MOUSEMOVE, mp1, mp2);
    return MRFROMLONG(1);
}

MRESULT OnButton1Down(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2) {
    ToolButton* button = state.HotItem;
    if (button == nullptr) {
        WinDefWindowProc(window, WM_BUTTON1DOWN, mp1, mp2);
        return MRFROMLONG(0);
    }
    state.PressedItem = button;
    Draw(window, *button, ButtonState::Pressed);
    WinSetCapture(HWND_DESKTOP, window);
    if (button->PressCommand != 0) PostCommand(window, button->PressCommand);
    WinDefWindowProc(window, WM_BUTTON1DOWN, mp1, mp2);
    return MRFROMLONG(1);
}

MRESULT OnButton1Up(HWND window, ToolBarState& state, MPARAM mp1) {
    if (ToolButton* held = state.PressedItem) {
        ToolButton* hit = HitTest(state, PointerOf(mp1));
        // Normally a mouse move at this point came first; catch up when it did not.
        if (!FollowHeldButton(window, state, hit)) return MRFROMLONG(1);
        if (hit == held) {
            Draw(window, *held, ButtonState::Up);
            PostCommand(window, held->Command);
        }
    }
    if (WinQueryCapture(HWND_DESKTOP) == window) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    state.PressedItem = nullptr;
    return MRFROMLONG(1);
}

}  // namespace toolbar
