// The messages a frame's decorations give it: system commands, tracking, the sizing border.
#include "frame_parts.h"
#include "pm/frame.h"
#include "pm/menu.h"

namespace pm::ctl {
namespace {

void SetState(HWND frame, ULONG swp) { WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, swp); }

void SystemCommand(HWND frame, USHORT command) {
    switch (command) {
    case SC_CLOSE: {
        const HWND client = WinWindowFromID(frame, FID_CLIENT);
        // Posted, so the close is handled after this command has returned. The client gets it
        // directly when there is one.
        WinPostMsg(client ? client : frame, WM_CLOSE, nullptr, nullptr);
        return;
    }
    case SC_MINIMIZE: SetState(frame, SWP_MINIMIZE); break;
    case SC_MAXIMIZE:
        // A minimized frame is restored first, so that it never goes straight from one state to
        // the other.
        if (FrameIsMinimized(frame)) SetState(frame, SWP_RESTORE);
        SetState(frame, SWP_MAXIMIZE);
        break;
    case SC_RESTORE: SetState(frame, SWP_RESTORE); break;
    // Through the frame's procedure, so that a frame that stays put can refuse.
    case SC_MOVE: WinSendMsg(frame, WM_TRACKFRAME, MPFROMLONG(TF_MOVE), nullptr); break;
    case SC_SIZE: WinSendMsg(frame, WM_TRACKFRAME, MPFROMLONG(TF_RIGHT | TF_BOTTOM), nullptr); break;
    default: return;
    }
    // The calls above run other window procedures before they return, and the frame may be gone by
    // now. The repaint lets the decorations follow the new state, such as Restore in place of
    // Maximize.
    if (WinIsWindow(NULLHANDLE, frame)) InvalidateFrameControls(frame);
}

// The TF_ edges of the sizing border under a point of the frame, 0 when none. Near a corner
// (within a title bar's height) both edges move.
ULONG EdgesAt(HWND frame, MPARAM mp1) {
    const ULONG flags = FrameFlagsOf(frame);
    if (!(flags & FCF_SIZEBORDER) || FrameIsMaximized(frame) || FrameIsMinimized(frame)) return 0;
    const LONG border = FrameBorderWidth(flags);
    RECTL r;
    WinQueryWindowRect(frame, &r);
    // The coordinates are signed 16-bit values: without the cast a point just left of the frame
    // would read as 65535 instead of -1.
    const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    const LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    // The point must lie on the thin border first; only then does the larger corner distance
    // count. On a 200 by 100 frame with border 4 and corner 20, (2, 50) gives TF_LEFT, (10, 1)
    // gives TF_LEFT and TF_BOTTOM, and (10, 50) gives 0.
    const bool onBorder = x < border || x >= r.xRight - border || y < border || y >= r.yTop - border;
    if (!onBorder) return 0;
    const LONG corner = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    ULONG edges = 0;
    if (x < corner) edges |= TF_LEFT;
    if (x >= r.xRight - corner) edges |= TF_RIGHT;
    if (y < corner) edges |= TF_BOTTOM;
    if (y >= r.yTop - corner) edges |= TF_TOP;
    return edges;
}

LONG PointerFor(ULONG edges) {
    const bool horizontal = edges & (TF_LEFT | TF_RIGHT);
    const bool vertical = edges & (TF_TOP | TF_BOTTOM);
    if (horizontal && vertical) {
        // The diagonal from upper left to lower right; the other two corners take the rising
        // pointer. No edges at all would yield the vertical pointer, so callers ask only when
        // EdgesAt found some.
        const bool falling = (edges & TF_TOP && edges & TF_LEFT) || (edges & TF_BOTTOM && edges & TF_RIGHT);
        return falling ? SPTR_SIZENWSE : SPTR_SIZENESW;
    }
    return horizontal ? SPTR_SIZEWE : SPTR_SIZENS;
}

}  // namespace

std::optional<MRESULT> FrameControlMessage(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    // The null result still counts as handled, as the optional holds a value; std::nullopt is what
    // passes a message on.
    case WM_SYSCOMMAND: SystemCommand(frame, SHORT1FROMMP(mp1)); return nullptr;
    case WM_TRACKFRAME: TrackFrame(frame, ULONGFROMMP(mp1)); return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
        if (const ULONG edges = EdgesAt(frame, mp1)) {
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, PointerFor(edges), FALSE));
            return MRFROMLONG(TRUE);
        }
        return std::nullopt;
    case WM_BUTTON1DOWN:
        if (const ULONG edges = EdgesAt(frame, mp1)) {
            TrackFrame(frame, edges);
            return MRFROMLONG(TRUE);
        }
        return std::nullopt;
    // Not claimed: the frame's procedure still has to repaint its border and tell the client.
    case WM_ACTIVATE: InvalidateFrameControls(frame); return std::nullopt;
    case WM_SETWINDOWPARAMS: {
        // The default procedure goes first so that the new text is in place when the title bar,
        // which reads it from the frame, repaints.
        const MRESULT result = WinDefWindowProc(frame, msg, mp1, mp2);
        if (const HWND title = WinWindowFromID(frame, FID_TITLEBAR)) WinInvalidateRect(title, nullptr, FALSE);
        return result;
    }
    default: return std::nullopt;
    }
}

}  // namespace pm::ctl
