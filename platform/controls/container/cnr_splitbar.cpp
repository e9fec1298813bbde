// The split bar between the two panes, and the container information that places it: which
// column ends the left pane, where the bar stands, the view and the line spacing.
#include <algorithm>
#include <cstring>

#include "cnr_data.h"

namespace pm::ctl {

MRESULT QueryInfo(CnrData& data, MPARAM mp1, MPARAM mp2) {
    auto* out = static_cast<CNRINFO*>(PVOIDFROMMP(mp1));
    const std::size_t size = std::min<std::size_t>(SHORT1FROMMP(mp2), sizeof(CNRINFO));
    if (!out || size == 0) return MRFROMLONG(0);
    CNRINFO info;
    info.pFieldInfoLast = data.lastLeft;
    info.flWindowAttr = data.windowAttr;
    info.cRecords = static_cast<ULONG>(data.count);
    info.cyLineSpacing = data.lineSpacing;
    info.cFields = static_cast<ULONG>(data.columns.size());
    info.xVertSplitbar = data.splitX;
    std::memcpy(out, &info, size);
    return MRFROMLONG(static_cast<LONG>(size));
}

MRESULT SetInfo(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto* in = static_cast<const CNRINFO*>(PVOIDFROMMP(mp1));
    const ULONG mask = ULONGFROMMP(mp2);
    if (!in || mask == 0) return MRFROMLONG(FALSE);
    if ((mask & CMA_PFIELDINFOLAST) && in->pFieldInfoLast &&
        std::find(data.columns.begin(), data.columns.end(), in->pFieldInfoLast) == data.columns.end()) {
        return MRFROMLONG(FALSE);
    }
    if (mask & CMA_PFIELDINFOLAST) data.lastLeft = in->pFieldInfoLast;
    if (mask & CMA_FLWINDOWATTR) data.windowAttr = in->flWindowAttr;
    if (mask & CMA_XVERTSPLITBAR) data.splitX = std::max<LONG>(0, in->xVertSplitbar);
    if (mask & CMA_LINESPACING) {
        data.lineSpacing = std::clamp<LONG>(in->cyLineSpacing, 0, 100);
        MeasureFont(hwnd, data);
    }
    KeepInRange(hwnd, data);
    RedrawView(hwnd);
    return MRFROMLONG(TRUE);
}

bool OnSplitBar(const CnrGeometry& g, POINTL p) {
    // A little wider than drawn, so the thin bar is easy to catch.
    return g.split && p.x >= g.splitBar.xLeft - 2 && p.x < g.splitBar.xRight + 2 && p.y >= g.splitBar.yBottom &&
           p.y < g.splitBar.yTop;
}

void DragSplitBar(HWND hwnd, CnrData& data, LONG pointerX) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    const LONG room = std::max<LONG>(0, g.view.xRight - g.view.xLeft - kSplitBarWidth);
    const LONG x = std::clamp<LONG>(pointerX - data.pointer.splitGrab - g.view.xLeft, 0, room);
    if (x == data.splitX) return;
    data.splitX = x;
    KeepInRange(hwnd, data);
    RedrawView(hwnd);
}

}  // namespace pm::ctl
