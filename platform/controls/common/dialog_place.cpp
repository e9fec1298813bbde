#include "dialog_place.h"

#include <algorithm>

namespace pm::ctl {

RECTL KeepOnScreen(const RECTL& wanted) {
    const LONG cx = wanted.xRight - wanted.xLeft, cy = wanted.yTop - wanted.yBottom;
    const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // The right and bottom edges give way first: the left edge and the top win.
    const LONG x = std::max<LONG>(std::min(wanted.xLeft, screenCx - cx), 0);
    const LONG y = std::min(std::max<LONG>(wanted.yBottom, 0), screenCy - cy);
    return {x, y, x + cx, y + cy};
}

}  // namespace pm::ctl
