// WC_TITLEBAR: shows the frame's text; dragging it moves the frame, a double click maximizes
// or restores.
#include <string>

#include "frame_classes.h"
#include "frame_parts.h"
#include "paint.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "window_text.h"
#include "wrapped_text.h"

namespace pm::ctl {
namespace {

constexpr LONG kTextIndent = 6;

HWND FrameOf(HWND hwnd) { return WinQueryWindow(hwnd, QW_PARENT); }

void Paint(HWND hwnd) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HWND frame = FrameOf(hwnd);
    const TitleColors colors = TitleColorsOf(frame);
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    Fill(paint.Ps(), r, colors.background);
    // The text belongs to the frame, not to this control, so a change of title shows only when the
    // frame invalidates the bar, as it does on WM_SETWINDOWPARAMS.
    const std::string text = WindowText(frame);
    RECTL textRect{r.xLeft + kTextIndent, r.yBottom, r.xRight - kTextIndent, r.yTop};
    // Shortened to the width between the two indents: a bar 200 wide leaves 188 for the text.
    const std::string shown = FitWithEllipsis(paint.Ps(), text, textRect.xRight - textRect.xLeft);
    WinDrawText(paint.Ps(), static_cast<LONG>(shown.size()), shown.data(), &textRect, static_cast<LONG>(colors.text), 0,
                DT_LEFT | DT_VCENTER);
}

MRESULT DoubleClick(HWND hwnd) {
    const HWND frame = FrameOf(hwnd);
    // Without a maximize button the double click does nothing, but it still counts as handled.
    if (FrameFlagsOf(frame) & FCF_MAXBUTTON) {
        WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(FrameIsMaximized(frame) ? SC_RESTORE : SC_MAXIMIZE),
                   MPFROM2SHORT(CMDSRC_OTHER, TRUE));
    }
    return MRFROMLONG(TRUE);
}

MRESULT TitleBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return nullptr;
    // Sent to the frame instead of calling TrackFrame, so a frame with its own procedure can
    // refuse to move. The call returns once tracking is over.
    case WM_BUTTON1DOWN: WinSendMsg(FrameOf(hwnd), WM_TRACKFRAME, MPFROMLONG(TF_MOVE), nullptr); return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK: return DoubleClick(hwnd);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// No window words are reserved: the bar keeps no data of its own and asks the frame for everything
// it shows.
void RegisterTitleBarClass() { WinRegisterClass(NULLHANDLE, WC_TITLEBAR, TitleBarWndProc, 0, 0); }

}  // namespace pm::ctl
