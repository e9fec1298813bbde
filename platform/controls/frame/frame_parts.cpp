/*
 * Answers questions about a frame's state, picks the title-row colours and carries out moving and
 * sizing by the user. Nothing is stored here: each answer is read from the window manager when
 * asked, so the controls repaint correctly once InvalidateFrameControls has marked them.
 * TrackFrame sets limits from the parent and the frame's flags, lets the user drag, and applies
 * the resulting rectangle only when tracking succeeds.
 */
#include "frame_parts.h"

#include <algorithm>

#include "paint.h"
#include "pm/frame.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

constexpr LONG kMinTitleWidth = 60;   // room left for the title when the frame is made narrow

// In the parent's coordinates, which tracking and WinSetWindowPos work in; WinQueryWindowRect
// would give the origin as 0, 0.
RECTL RectOf(HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
}

}  // namespace

bool FrameIsActive(HWND frame) { return WinQueryActiveWindow(HWND_DESKTOP) == frame; }

bool FrameIsMaximized(HWND frame) { return (WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED) != 0; }
bool FrameIsMinimized(HWND frame) { return (WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED) != 0; }

TitleColors TitleColorsOf(HWND frame) {
    const bool active = FrameIsActive(frame);
    const std::uint32_t background = SysRgb(active ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE);
    const std::uint32_t text = SysRgb(active ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT);
    return {background, text, Blend(background, text, 0.25)};
}

void InvalidateFrameControls(HWND frame) {
    for (const ULONG id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX}) {
        if (const HWND control = WinWindowFromID(frame, id)) WinInvalidateRect(control, nullptr, FALSE);
    }
}

LONG FrameButtonWidth() { return WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + 8; }

void TrackFrame(HWND frame, ULONG edges) {
    if (FrameIsMinimized(frame) || FrameIsMaximized(frame)) return;
    const ULONG flags = FrameFlagsOf(frame);
    // Any frame in its normal state can be moved, but sizing needs the sizing border. This also
    // covers SC_SIZE, which arrives without a hit test.
    if (edges != TF_MOVE && !(flags & FCF_SIZEBORDER)) return;
    const HWND parent = WinQueryWindow(frame, QW_PARENT);
    RECTL bounds;
    WinQueryWindowRect(parent, &bounds);
    const RECTL r = RectOf(frame);
    const LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);

    TRACKINFO info;
    info.rclTrack = r;
    if (edges == TF_MOVE) {
        // The title bar stays where it can be grabbed again: never above the top, and a piece
        // of it on the screen at the sides and the bottom.
        info.fs = TF_MOVE | TF_PARTINBOUNDARY;
        info.cxBorder = 3 * title;
        info.cyBorder = title;
        // The boundary's top is lowered by the frame's height less one title. With a parent 800
        // high, a frame 300 high and a title of 20 it is 520; keeping 20 of the frame inside puts
        // its bottom at 500 at most, and so its top at 800.
        info.rclBoundary = {bounds.xLeft, bounds.yBottom, bounds.xRight, bounds.yTop - (r.yTop - r.yBottom) + title};
    } else {
        info.fs = edges | TF_ALLINBOUNDARY;
        info.rclBoundary = bounds;
        RECTL minimal{0, 0, 0, 0};
        // Growing an empty client rectangle yields the size of the decorations alone. With border
        // 4 and title 20 that is 8 by 28, and the smallest width becomes 8 + 3 * 28 + 60 = 152.
        WinCalcFrameRect(frame, &minimal, FALSE);
        info.ptlMinTrackSize = {minimal.xRight - minimal.xLeft + 3 * FrameButtonWidth() + kMinTitleWidth,
                                minimal.yTop - minimal.yBottom};
        info.ptlMaxTrackSize = {bounds.xRight - bounds.xLeft, bounds.yTop - bounds.yBottom};
    }
    if (!win::TrackRect(parent, info, frame)) return;
    const RECTL& t = info.rclTrack;
    WinSetWindowPos(frame, NULLHANDLE, t.xLeft, t.yBottom, t.xRight - t.xLeft, t.yTop - t.yBottom, SWP_MOVE | SWP_SIZE);
}

}  // namespace pm::ctl
