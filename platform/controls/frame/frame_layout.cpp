// The decorations' place on the frame: one row along the top inside the border.
#include <algorithm>

#include "frame_classes.h"
#include "frame_parts.h"
#include "pm/frame.h"

namespace pm::ctl {
namespace {

constexpr ULONG kRowFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON;

LONG ButtonCount(ULONG flags) { return ((flags & FCF_MINBUTTON) ? 1 : 0) + ((flags & FCF_MAXBUTTON) ? 1 : 0); }

// A control the frame does not have is skipped, so the layout can place all three without looking
// at the flags again. A span that comes out negative becomes an empty control.
void Place(HWND frame, ULONG id, LONG left, LONG bottom, LONG right, LONG top) {
    if (const HWND control = WinWindowFromID(frame, id)) {
        WinSetWindowPos(control, NULLHANDLE, left, bottom, std::max<LONG>(right - left, 0), std::max<LONG>(top - bottom, 0),
                        SWP_MOVE | SWP_SIZE);
    }
}

// Created with no size; LayoutFrameControls gives the control its place.
void Create(HWND frame, PCSZ className, ULONG id) {
    WinCreateWindow(frame, className, nullptr, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, id, nullptr, nullptr);
}

// What lies between a frame with these flags and its client: the border all round and the
// title row along the top.
struct Insets {
    LONG border;
    LONG titleRow;
};
Insets InsetsOf(ULONG flags) { return {FrameBorderWidth(flags), TitleRowHeight(flags)}; }

}  // namespace

LONG FrameBorderWidth(ULONG flags) {
    // The widest claim wins: a frame with FCF_SIZEBORDER and FCF_BORDER gets the sizing border
    // only, never the sum.
    if (flags & FCF_SIZEBORDER) return WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
    if (flags & FCF_DLGBORDER) return WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    if (flags & FCF_BORDER) return WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER);
    return 0;
}

RECTL FrameClientRect(HWND frame) {
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    const ULONG flags = FrameFlagsOf(frame);
    const LONG b = FrameBorderWidth(flags);
    // The origin is at the lower left, so the title row comes off the top. A 400 by 300 frame with
    // border 4 and title row 20 gives the client {4, 4, 396, 276}. On a frame too small for its
    // decorations the rectangle becomes empty, not inverted.
    const LONG top = swp.cy - b - TitleRowHeight(flags);
    return {b, b, std::max(b, swp.cx - b), std::max(b, top)};
}

LONG TitleRowHeight(ULONG frameFlags) {
    return (frameFlags & kRowFlags) ? WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) : 0;
}

void CreateFrameControls(HWND frame) {
    const ULONG flags = FrameFlagsOf(frame);
    if (flags & FCF_SYSMENU) Create(frame, kSysMenuClass, FID_SYSMENU);
    if (flags & FCF_TITLEBAR) Create(frame, WC_TITLEBAR, FID_TITLEBAR);
    if (flags & (FCF_MINBUTTON | FCF_MAXBUTTON)) Create(frame, kMinMaxClass, FID_MINMAX);
    LayoutFrameControls(frame);
}

void LayoutFrameControls(HWND frame) {
    const ULONG flags = FrameFlagsOf(frame);
    if (!(flags & kRowFlags)) return;
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    const Insets in = InsetsOf(flags);
    const LONG left = in.border, right = std::max(left, swp.cx - in.border);
    const LONG top = std::max(in.border, swp.cy - in.border);
    const LONG bottom = std::max(in.border, top - in.titleRow);
    // The system menu is as wide as the row is high. For the same 400 by 300 frame with all
    // controls and buttons 28 wide, the row runs from y 276 to 296, the system menu from x 4 to
    // 24, the title bar to 340 and the two buttons to 396.
    const LONG square = top - bottom;
    const LONG sysRight = (flags & FCF_SYSMENU) ? std::min(right, left + square) : left;
    // When the frame is narrow the title bar gives way first, down to nothing; after that the
    // buttons lose width at the system menu's edge.
    const LONG minmaxLeft = std::max(sysRight, right - ButtonCount(flags) * FrameButtonWidth());
    Place(frame, FID_SYSMENU, left, bottom, sysRight, top);
    Place(frame, FID_TITLEBAR, sysRight, bottom, minmaxLeft, top);
    Place(frame, FID_MINMAX, minmaxLeft, bottom, right, top);
}

}  // namespace pm::ctl

BOOL WinCalcFrameRect(HWND hwndFrame, RECTL* prcl, BOOL fClient) {
    if (!prcl || !WinIsWindow(NULLHANDLE, hwndFrame)) return FALSE;
    const auto in = pm::ctl::InsetsOf(pm::ctl::FrameFlagsOf(hwndFrame));
    // With fClient the rectangle shrinks from frame to client, otherwise it grows from client to
    // frame. Border 4 and title row 20 turn the client {0, 0, 100, 50} into the frame {-4, -4,
    // 104, 74}.
    const LONG sign = fClient ? 1 : -1;
    prcl->xLeft += sign * in.border;
    prcl->yBottom += sign * in.border;
    prcl->xRight -= sign * in.border;
    prcl->yTop -= sign * (in.border + in.titleRow);
    return TRUE;
}
