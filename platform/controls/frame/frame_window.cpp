// Frame windows: a border around a client window. Title bar, menus and the min/max buttons
// hang on the frame creation flags and are added as frame children (frame_layout.cpp).
#include <algorithm>

#include "frame_classes.h"
#include "frame_parts.h"
#include "paint.h"
#include "pm/frame.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

void FormatFrame(HWND frame) {
    LayoutFrameControls(frame);
    const HWND client = WinWindowFromID(frame, FID_CLIENT);
    if (!client) return;
    const RECTL r = FrameClientRect(frame);
    WinSetWindowPos(client, NULLHANDLE, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom, SWP_MOVE | SWP_SIZE);
}

void PaintFrame(HWND frame) {
    const PaintScope paint(frame);
    if (!paint) return;
    const std::uint32_t border = FrameIsActive(frame) ? PresRgb(frame, PP_ACTIVECOLOR, SYSCLR_ACTIVEBORDER)
                                                      : PresRgb(frame, PP_INACTIVECOLOR, SYSCLR_INACTIVEBORDER);
    // Inside, where no client covers it (the PS leaves children out): the dialog background,
    // or the frame's own background colour. An inherited one is not taken: a dialog on a
    // coloured owner keeps the dialog look, while a notebook gives its page dialogs the page colour.
    Fill(paint.Ps(), FrameClientRect(frame), OwnRgb(frame, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND));
    const LONG b = FrameBorderWidth(FrameFlagsOf(frame));
    RECTL r;
    WinQueryWindowRect(frame, &r);
    const LONG cx = r.xRight, cy = r.yTop;
    for (const RECTL& edge : {RECTL{0, 0, cx, b}, RECTL{0, cy - b, cx, cy}, RECTL{0, b, b, cy - b},
                              RECTL{cx - b, b, cx, cy - b}}) {
        Fill(paint.Ps(), edge, border);
    }
}

MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (const auto handled = FrameControlMessage(hwnd, msg, mp1, mp2)) return *handled;
    switch (msg) {
    case WM_SIZE:
        FormatFrame(hwnd);
        return nullptr;
    case WM_PAINT:
        PaintFrame(hwnd);
        return nullptr;
    case WM_ACTIVATE:
        // The border changes colour; the client hears of it too.
        WinInvalidateRect(hwnd, nullptr, FALSE);
        if (const HWND client = WinWindowFromID(hwnd, FID_CLIENT)) return WinSendMsg(client, msg, mp1, mp2);
        return nullptr;
    case WM_PRESPARAMCHANGED:
        switch (LONGFROMMP(mp1)) {
        case PP_ACTIVECOLOR:
        case PP_INACTIVECOLOR:
        case PP_BACKGROUNDCOLOR: WinInvalidateRect(hwnd, nullptr, FALSE); break;
        default: break;
        }
        return nullptr;
    case WM_CLOSE:
    case WM_COMMAND:
        if (const HWND client = WinWindowFromID(hwnd, FID_CLIENT)) return WinSendMsg(client, msg, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Where a FCF_SHELLPOSITION frame goes: cascading from the upper left of the screen.
RECTL ShellPosition() {
    static int cascade = 0;
    const LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const LONG cx = sx * 3 / 5, cy = sy * 3 / 5;
    const LONG step = 24 * (cascade++ % 8);
    const LONG x = sx / 10 + step;
    const LONG top = sy - sy / 10 - step;
    return {x, top - cy, x + cx, top};
}

}  // namespace

void RegisterFrameClass() { WinRegisterClass(NULLHANDLE, WC_FRAME, FrameWndProc, CS_CLIPCHILDREN, 0); }

}  // namespace pm::ctl

using namespace pm::ctl;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient) {
    if (phwndClient) *phwndClient = NULLHANDLE;
    const ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
    const RECTL r = (flags & FCF_SHELLPOSITION) ? ShellPosition() : RECTL{};
    const HWND hwnd = pm::win::CreateFrameWindow(flags, hwndParent, pszTitle, flStyle & ~WS_VISIBLE, r.xLeft, r.yBottom,
                                                 r.xRight - r.xLeft, r.yTop - r.yBottom, idResources);
    if (!hwnd || !WinIsWindow(NULLHANDLE, hwnd)) return NULLHANDLE;
    // The desktop shows the frame's icon in its task list and window list.
    if (flags & FCF_ICON) pm::win::ShowFrameIcon(hwnd, hmod, idResources);
    CreateFrameControls(hwnd);
    if (pszClientClass && *pszClientClass) {
        const RECTL c = FrameClientRect(hwnd);
        const HWND client = WinCreateWindow(hwnd, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, c.xLeft,
                                            c.yBottom, c.xRight - c.xLeft, c.yTop - c.yBottom, hwnd, HWND_BOTTOM,
                                            FID_CLIENT, nullptr, nullptr);
        if (!client) {
            WinDestroyWindow(hwnd);
            return NULLHANDLE;
        }
        if (phwndClient) *phwndClient = client;
    }
    if (flStyle & WS_VISIBLE) WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    return WinIsWindow(NULLHANDLE, hwnd) ? hwnd : NULLHANDLE;
}
