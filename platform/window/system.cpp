// System colours, system values, the pointer and the alarm.
#include <algorithm>
#include <cstdint>

#include "gpi/window_ps.h"
#include "pm/screen.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// System pointer handles are this base plus the SPTR_ id, so WinSetPointer gets the id back by
// subtraction and needs no table.
constexpr HPOINTER kSysPointerBase = 0x7F000000;

bool IsSysPointerId(LONG id) { return id >= SPTR_ARROW && id <= SPTR_CPTR; }

}  // namespace

// One table serves drawing and queries alike, so a queried colour is the one that is drawn.
LONG SysColor(LONG index) { return static_cast<LONG>(gpi::SystemColor(index).value_or(0)); }

// The screen size comes from the desktop window's rectangle and is 0 by 0 while there is no
// desktop window. The other values are fixed, and an unknown index gives 0.
LONG SysValue(LONG index) {
    const RECTL screen = TheDesktop().window ? TheDesktop().window->rect : RECTL{};
    switch (index) {
    case SV_CXSCREEN: return screen.xRight - screen.xLeft;
    case SV_CYSCREEN: return screen.yTop - screen.yBottom;
    case SV_DBLCLKTIME: return 500;
    case SV_CXDBLCLK:
    case SV_CYDBLCLK: return 4;
    case SV_CXMOTIONSTART:
    case SV_CYMOTIONSTART: return 4;
    case SV_CXBORDER:
    case SV_CYBORDER: return 1;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME: return 3;
    case SV_CXSIZEBORDER:
    case SV_CYSIZEBORDER: return 4;
    case SV_CYTITLEBAR: return 20;
    case SV_CYMENU: return 20;
    case SV_CXPOINTER:
    case SV_CYPOINTER:
    case SV_CXICON:
    case SV_CYICON: return 32;
    case SV_CXVSCROLL:
    case SV_CYHSCROLL: return 16;
    case SV_CURSORRATE: return 500;
    default: return 0;
    }
}

}  // namespace pm::win

using namespace pm::win;

LONG WinQuerySysColor(HWND, LONG clr, LONG) { return SysColor(clr); }

LONG WinQuerySysValue(HWND, LONG iSysValue) {
    LayerLock lock;
    return SysValue(iSysValue);
}

// Moves a rectangle of the given size onto the screen, with y growing upwards. On a screen 1000
// wide, a width of 300 wanted at x 900 goes to 700; a width of 1200 goes to 0 and runs off the
// right.
POINTL PmPlaceOnScreen(POINTL wanted, SIZEL size) {
    std::int64_t screenCx = 0, screenCy = 0;
    {
        // Held just while the two sizes are read, so that both come from the same desktop state.
        LayerLock lock;
        screenCx = SysValue(SV_CXSCREEN);
        screenCy = SysValue(SV_CYSCREEN);
    }
    // In 64 bits: a position near the ends of the range must not wrap.
    const std::int64_t cx = std::max<LONG>(size.cx, 0), cy = std::max<LONG>(size.cy, 0);
    // The right and bottom edges give way first: the left edge and the top win.
    const std::int64_t x = std::max<std::int64_t>(std::min<std::int64_t>(wanted.x, screenCx - cx), 0);
    // The screen limit is applied last so that the top wins. On a screen 800 high, a height of 900
    // gives y -100: the top edge sits at 800 and the bottom is cut off.
    const std::int64_t y = std::min<std::int64_t>(std::max<std::int64_t>(wanted.y, 0), screenCy - cy);
    return {static_cast<LONG>(x), static_cast<LONG>(y)};
}

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL) {
    // An id outside the system range gives NULLHANDLE.
    return IsSysPointerId(iptr) ? kSysPointerBase + static_cast<HPOINTER>(iptr) : NULLHANDLE;
}

BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
    LayerLock lock;
    // A handle at or below the base is rejected before the subtraction, so the difference cannot
    // wrap.
    const bool sys = hptrNew > kSysPointerBase && IsSysPointerId(static_cast<LONG>(hptrNew - kSysPointerBase));
    // NULLHANDLE is allowed: it clears the shape, and the backend is then given 0.
    if (hptrNew != NULLHANDLE && !sys) return FALSE;
    Desktop& d = TheDesktop();
    // Setting the current shape again succeeds without troubling the backend.
    if (d.pointerShape == hptrNew) return TRUE;
    d.pointerShape = hptrNew;
    // The shape is recorded above even with no backend, so WinQueryPointer still reports it.
    if (auto* b = TheBackend()) b->SetPointerShape(sys ? static_cast<LONG>(hptrNew - kSysPointerBase) : 0);
    return TRUE;
}

HPOINTER WinQueryPointer(HWND) {
    LayerLock lock;
    return TheDesktop().pointerShape;
}

BOOL WinQueryPointerPos(HWND, POINTL* pptl) {
    LayerLock lock;
    if (!pptl) return FALSE;
    *pptl = TheDesktop().pointer;
    return TRUE;
}

BOOL WinAlarm(HWND, ULONG rgfType) {
    LayerLock lock;
    auto* b = TheBackend();
    // The type is unsigned, so one upper bound is enough to refuse unknown kinds.
    if (!b || rgfType > WA_ERROR) return FALSE;
    b->Alarm(rgfType);
    return TRUE;
}
