// Frame windows: a border around a client window. Title bar, menus and the min/max buttons
// hang on the frame creation flags and are added as frame children later.
#include <algorithm>

#include "controls/frame/frame_hook.h"
#include "resources/registry.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

Window* ClientOf(Window* frame) {
    for (Window* child : frame->children) {
        if (child->id == FID_CLIENT) return child;
    }
    return nullptr;
}

void FormatFrame(Window* frame) {
    ctl::LayoutFrameControls(frame->handle);
    Window* client = ClientOf(frame);
    if (!client) return;
    const RECTL r = FrameClientRect(frame);
    SetWindowPosition(client, NULLHANDLE, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                      SWP_MOVE | SWP_SIZE);
}

void PaintFrame(Window* frame) {
    RECTL update;
    const HPS hps = WinBeginPaint(frame->handle, NULLHANDLE, &update);
    if (!hps) return;
    const bool active = TheDesktop().active == frame->handle;
    const ULONG border = active ? PresParamColor(frame, PP_ACTIVECOLOR, SYSCLR_ACTIVEBORDER)
                                : PresParamColor(frame, PP_INACTIVECOLOR, SYSCLR_INACTIVEBORDER);
    // Inside, where no client covers it (the PS leaves children out): the dialog background,
    // or the frame's own background colour. An inherited one is not taken: a dialog on a
    // coloured owner keeps the dialog look, while a notebook gives its page dialogs the page colour.
    FillWindowRect(hps, FrameClientRect(frame), PresParamColor(frame, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND, false));
    const LONG b = FrameBorderWidth(frame->frameFlags);
    const LONG cx = frame->Width(), cy = frame->Height();
    for (const RECTL& edge : {RECTL{0, 0, cx, b}, RECTL{0, cy - b, cx, cy}, RECTL{0, b, b, cy - b},
                              RECTL{cx - b, b, cx, cy - b}}) {
        FillWindowRect(hps, edge, border);
    }
    WinEndPaint(hps);
}

MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    LayerLock lock;
    Window* frame = Find(hwnd);
    if (!frame) return nullptr;
    if (const auto handled = ctl::FrameControlMessage(hwnd, msg, mp1, mp2)) return *handled;
    switch (msg) {
    case WM_SIZE:
        FormatFrame(frame);
        return nullptr;
    case WM_PAINT:
        PaintFrame(frame);
        return nullptr;
    case WM_ACTIVATE:
        // The border changes colour; the client hears of it too.
        Invalidate(frame, nullptr, false);
        if (Window* client = ClientOf(frame)) return SendTo(client, msg, mp1, mp2);
        return nullptr;
    case WM_PRESPARAMCHANGED:
        switch (LONGFROMMP(mp1)) {
        case PP_ACTIVECOLOR:
        case PP_INACTIVECOLOR:
        case PP_BACKGROUNDCOLOR: Invalidate(frame, nullptr, false); break;
        default: break;
        }
        return nullptr;
    case WM_CLOSE:
    case WM_COMMAND:
        if (Window* client = ClientOf(frame)) return SendTo(client, msg, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Where a FCF_SHELLPOSITION frame goes: cascading from the upper left of the screen.
RECTL ShellPosition() {
    static int cascade = 0;
    const LONG sx = SysValue(SV_CXSCREEN), sy = SysValue(SV_CYSCREEN);
    const LONG cx = sx * 3 / 5, cy = sy * 3 / 5;
    const LONG step = 24 * (cascade++ % 8);
    const LONG x = sx / 10 + step;
    const LONG top = sy - sy / 10 - step;
    return {x, top - cy, x + cx, top};
}

}  // namespace

void RegisterFrameClass() {
    auto cls = std::make_shared<WindowClass>();
    cls->name = WC_FRAME;
    cls->proc = FrameWndProc;
    cls->style = CS_CLIPCHILDREN;
    TheDesktop().classes[cls->name] = cls;
}

LONG FrameBorderWidth(ULONG flags) {
    if (flags & FCF_SIZEBORDER) return SysValue(SV_CXSIZEBORDER);
    if (flags & FCF_DLGBORDER) return SysValue(SV_CXDLGFRAME);
    if (flags & FCF_BORDER) return SysValue(SV_CXBORDER);
    return 0;
}

RECTL FrameClientRect(const Window* frame) {
    const LONG b = FrameBorderWidth(frame->frameFlags);
    const LONG top = frame->Height() - b - ctl::TitleRowHeight(frame->frameFlags);
    return {b, b, std::max(b, frame->Width() - b), std::max(b, top)};
}

}  // namespace pm::win

using namespace pm::win;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient) {
    LayerLock lock;
    if (phwndClient) *phwndClient = NULLHANDLE;
    const ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
    const RECTL r = (flags & FCF_SHELLPOSITION) ? ShellPosition() : RECTL{};
    const HWND hwnd = CreateWindowWithFrameFlags(flags, hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, r.xLeft,
                                                 r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom, NULLHANDLE,
                                                 HWND_TOP, idResources, nullptr, nullptr);
    Window* frame = Find(hwnd);
    if (!frame) return NULLHANDLE;
    // The desktop shows the frame's icon in its task list and window list.
    if ((flags & FCF_ICON) && frame->parent == TheDesktop().window.get()) {
        const pm::gpi::Surface* icon = pm::res::FindIcon(hmod, idResources);
        if (auto* b = TheBackend(); b && icon) b->SetWindowIcon(hwnd, *icon);
    }
    pm::ctl::CreateFrameControls(hwnd);
    if (pszClientClass && *pszClientClass) {
        const RECTL c = FrameClientRect(frame);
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
    return Find(hwnd) ? hwnd : NULLHANDLE;
}
