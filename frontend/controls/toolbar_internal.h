// The toolbar's parts, shared by its source files.
#pragma once

#include "controls/toolbar.h"

namespace toolbar {

inline constexpr ULONG kHintTimer = 1;
inline constexpr ULONG kHintDelayMs = 750;
inline constexpr ULONG kHintWatchMs = 10;

inline ToolBarState* StateOf(HWND window) { return static_cast<ToolBarState*>(WinQueryWindowPtr(window, 0)); }

// A mouse message's position, signed (it lies off the window while the pointer is captured).
inline POINTL PointerOf(MPARAM mp1) {
    return {static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

// Layout and hit test.
void LayOut(ToolBarState& state);
ToolButton* HitTest(ToolBarState& state, POINTL point);
ToolButton* FindButton(ToolBarState& state, USHORT command);

// Painting.
void PaintToolBar(HWND window, const ToolBarState& state);
void DrawItemNow(HWND window, const ToolBarState& state, const ToolButton& button);

// Mouse button 1 and the pointer.
MRESULT OnMouseMove(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2);
MRESULT OnButton1Down(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2);
MRESULT OnButton1Up(HWND window, ToolBarState& state, MPARAM mp1);

// The hint window.
void CreateHintWindow(ToolBarState& state);
void HideHint(ToolBarState& state);
void OnHintTimer(HWND window, ToolBarState& state);

}  // namespace toolbar
