// The list box's scroll bar: a WC_SCROLLBAR child whose range runs from the first item to
// the last possible top item, and whose notifications scroll the list.
#include <algorithm>

#include "list_data.h"
#include "mouse_params.h"
#include "relations.h"
#include "pm/scrollbar.h"
#include "scroll_target.h"

namespace pm::ctl {
namespace {

constexpr ULONG kBarId = 1;

}  // namespace

HWND CreateBar(HWND hwnd) {
    const ULONG disabled = WinQueryWindowULong(hwnd, QWL_STYLE) & WS_DISABLED;
    return WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_VERT | disabled, 0, 0, 0, 0, hwnd, HWND_TOP, kBarId, nullptr,
                           nullptr);
}

void SyncBar(HWND hwnd, const ListData& data) {
    const ListGeometry g = GeometryOf(hwnd, data);
    const bool needed = g.bar.xRight > g.bar.xLeft;
    if (needed) {
        SWP swp;
        WinQueryWindowPos(data.bar, &swp);
        const LONG cx = g.bar.xRight - g.bar.xLeft, cy = g.bar.yTop - g.bar.yBottom;
        if (swp.x != g.bar.xLeft || swp.y != g.bar.yBottom || swp.cx != cx || swp.cy != cy) {
            WinSetWindowPos(data.bar, NULLHANDLE, g.bar.xLeft, g.bar.yBottom, cx, cy, SWP_MOVE | SWP_SIZE);
        }
        // Items number at most 0x7FFF, so every figure fits the bar's 16 bits.
        WinSendMsg(data.bar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(data.top)),
                   MPFROM2SHORT(0, static_cast<USHORT>(LastTop(g, data))));
        WinSendMsg(data.bar, SBM_SETTHUMBSIZE,
                   MPFROM2SHORT(static_cast<USHORT>(g.rows), static_cast<USHORT>(data.model.Count())), nullptr);
    }
    const bool shown = WinQueryWindowULong(data.bar, QWL_STYLE) & WS_VISIBLE;
    if (shown != needed) WinShowWindow(data.bar, needed);
}

MRESULT ListScrolled(HWND hwnd, ListData& data, MPARAM mp2) {
    const auto position = static_cast<SHORT>(SHORT1FROMMP(mp2));
    const int page = std::max(1, GeometryOf(hwnd, data).rows - 1);
    const std::optional<LONG> top = ScrollTarget(SHORT2FROMMP(mp2), data.top, position, 1, page);
    if (!top) return nullptr;
    // Working the bar focuses the list, as a click on its items does.
    if (!data.dropDown && WinQueryFocus(HWND_DESKTOP) != hwnd) {
        WinSetFocus(HWND_DESKTOP, hwnd);
        if (!WinIsWindow(NULLHANDLE, hwnd)) return nullptr;
    }
    if (ScrollTo(hwnd, data, static_cast<int>(*top))) NotifyOwner(hwnd, LN_SCROLL, MPFROMHWND(hwnd));
    return nullptr;
}

MRESULT ListWheel(HWND hwnd, ListData& data, MPARAM mp2) {
    const auto lines = static_cast<SHORT>(SHORT1FROMMP(mp2));
    if (ScrollTo(hwnd, data, data.top + lines)) NotifyOwner(hwnd, LN_SCROLL, MPFROMHWND(hwnd));
    return MRFROMLONG(TRUE);
}

bool PassPressToBar(HWND hwnd, const ListData& data, MPARAM mp1, MPARAM mp2) {
    const RECTL bar = GeometryOf(hwnd, data).bar;
    const POINTL p = PointOf(mp1);
    if (!InRect(bar, p)) return false;
    WinSendMsg(data.bar, WM_BUTTON1DOWN,
               MPFROM2SHORT(static_cast<USHORT>(p.x - bar.xLeft), static_cast<USHORT>(p.y - bar.yBottom)), mp2);
    return true;
}

}  // namespace pm::ctl
