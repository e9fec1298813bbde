// The min/max control: a minimize button and a maximize (or, when maximized, restore) button
// at the right end of the title row.
#include <memory>
#include <vector>

#include "control_data.h"
#include "frame_classes.h"
#include "frame_parts.h"
#include "glyphs.h"
#include "paint.h"
#include "pm/frame.h"
#include "pm/menu.h"

namespace pm::ctl {
namespace {

constexpr LONG kSymbolSize = 16;

// One per control, attached on WM_CREATE. A press lasts from ButtonDown to ButtonUp, and pressed
// is true only while tracked names a button.
struct MinMaxData {
    int tracked = -1;        // the button that button 1 went down on
    bool pressed = false;    // ... and the pointer is still on it
};

HWND FrameOf(HWND hwnd) { return WinQueryWindow(hwnd, QW_PARENT); }

// The commands of the buttons from left to right.
std::vector<USHORT> CommandsOf(HWND frame) {
    const ULONG flags = FrameFlagsOf(frame);
    std::vector<USHORT> commands;
    if (flags & FCF_MINBUTTON) commands.push_back(SC_MINIMIZE);
    // A button's index depends on the flags: with FCF_MAXBUTTON alone, maximize is button 0.
    // Painting, hit testing and the posted command all take their order from this list, so they
    // must keep using it.
    if (flags & FCF_MAXBUTTON) commands.push_back(FrameIsMaximized(frame) ? SC_RESTORE : SC_MAXIMIZE);
    return commands;
}

RECTL ButtonRect(HWND hwnd, int index) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    // Buttons stand side by side from the left edge without gaps. LayoutFrameControls reserves
    // this same width for each, so both have to use FrameButtonWidth.
    const LONG w = FrameButtonWidth();
    return {index * w, r.yBottom, (index + 1) * w, r.yTop};
}

int ButtonAt(HWND hwnd, MPARAM mp1) {
    const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    const LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    const auto count = static_cast<int>(CommandsOf(FrameOf(hwnd)).size());
    for (int i = 0; i < count; ++i) {
        const RECTL r = ButtonRect(hwnd, i);
        // The right and top edges are exclusive, so neighbours share no point: with a width of 28,
        // x 27 belongs to button 0 and x 28 to button 1.
        if (x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop) return i;
    }
    return -1;
}

FrameSymbol SymbolOf(USHORT command) {
    switch (command) {
    case SC_MINIMIZE: return FrameSymbol::Minimize;
    case SC_RESTORE: return FrameSymbol::Restore;
    default: return FrameSymbol::Maximize;
    }
}

void Paint(HWND hwnd, const MinMaxData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HWND frame = FrameOf(hwnd);
    const TitleColors colors = TitleColorsOf(frame);
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    Fill(paint.Ps(), r, colors.background);
    const std::vector<USHORT> commands = CommandsOf(frame);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const RECTL button = ButtonRect(hwnd, static_cast<int>(i));
        if (data.pressed && data.tracked == static_cast<int>(i)) Fill(paint.Ps(), button, colors.pressed);
        const LONG cx = (button.xLeft + button.xRight) / 2, cy = (button.yBottom + button.yTop) / 2;
        // Centred in the button: one spanning 0 to 28 has its middle at 14 and its symbol from 6
        // to 22.
        const RECTL symbol{cx - kSymbolSize / 2, cy - kSymbolSize / 2, cx + kSymbolSize / 2, cy + kSymbolSize / 2};
        DrawFrameSymbol(paint.Ps(), symbol, SymbolOf(commands[i]), colors.text);
    }
}

void SetPressed(HWND hwnd, MinMaxData& data, bool pressed) {
    // Called for every mouse move during a press, so it repaints only when the look changes.
    if (data.pressed == pressed) return;
    data.pressed = pressed;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

MRESULT ButtonDown(HWND hwnd, MinMaxData& data, MPARAM mp1) {
    data.tracked = ButtonAt(hwnd, mp1);
    if (data.tracked < 0) return MRFROMLONG(TRUE);
    // With the capture, moves and the release arrive here even when the pointer has left the
    // control; without it a button could stay pressed.
    WinSetCapture(HWND_DESKTOP, hwnd);
    SetPressed(hwnd, data, true);
    return MRFROMLONG(TRUE);
}

MRESULT ButtonUp(HWND hwnd, MinMaxData& data, MPARAM mp1) {
    const int tracked = data.tracked;
    if (tracked < 0) return MRFROMLONG(TRUE);
    // Cleared before the capture is given up, so a message caused by that finds no press in
    // progress.
    data.tracked = -1;
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    SetPressed(hwnd, data, false);
    // Letting go away from the button that was pressed cancels the command.
    if (ButtonAt(hwnd, mp1) != tracked) return MRFROMLONG(TRUE);
    const HWND frame = FrameOf(hwnd);
    const std::vector<USHORT> commands = CommandsOf(frame);
    // The index is in range, as ButtonAt has just found it in the same list. The command is
    // posted, so this handler is done before the frame changes state.
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(commands[static_cast<std::size_t>(tracked)]),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    return MRFROMLONG(TRUE);
}

MRESULT MinMaxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Returning TRUE from WM_CREATE makes the creation fail, so no control lives on without its
    // data.
    if (msg == WM_CREATE) return MRFROMLONG(AttachData(hwnd, std::make_unique<MinMaxData>()) ? FALSE : TRUE);
    MinMaxData* data = DataOf<MinMaxData>(hwnd);
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: DetachData<MinMaxData>(hwnd); return nullptr;
    case WM_PAINT: Paint(hwnd, *data); return nullptr;
    case WM_BUTTON1DOWN:
    // The second press of a quick pair arrives as a double click; treating it as a plain press
    // keeps it from being lost.
    case WM_BUTTON1DBLCLK: return ButtonDown(hwnd, *data, mp1);
    case WM_MOUSEMOVE:
        // Sliding off the button shows it released and sliding back shows it pressed again, while
        // tracked stays the same until the button goes up.
        if (data->tracked >= 0) SetPressed(hwnd, *data, ButtonAt(hwnd, mp1) == data->tracked);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP: return ButtonUp(hwnd, *data, mp1);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterMinMaxClass() { WinRegisterClass(NULLHANDLE, kMinMaxClass, MinMaxWndProc, 0, kControlWords); }

}  // namespace pm::ctl
