// Drag notifications: a drag begins on a record (CN_INITDRAG); something dragged over the
// container is answered by the owner (CN_DRAGOVER) with the record under the pointer, shown
// with target emphasis, scrolled near the top and bottom edges, and dropped (CN_DROP).
#include "cnr_data.h"
#include "mouse_params.h"
#include "relations.h"

namespace pm::ctl {
namespace {

struct DropPlace {
    PRECORDCORE record = nullptr;
    bool inView = false;
};

POINTL FromDesktop(HWND hwnd, MPARAM mp2) {
    POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))};
    WinMapWindowPoints(HWND_DESKTOP, hwnd, &p, 1);
    return p;
}

bool Contains(const RECTL& r, POINTL p) { return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop; }

DropPlace PlaceAt(HWND hwnd, CnrData& data, POINTL p) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    DropPlace place;
    place.inView = Contains(g.view, p);
    if (Contains(g.rows, p)) place.record = RowAt(data, RowIndexAtY(g, data, p.y));
    return place;
}

void ShowTarget(HWND hwnd, CnrData& data, const DropPlace& place) {
    const bool overEmpty = place.inView && !place.record;
    if (place.record == data.dropTarget && overEmpty == data.dropOverEmpty) return;
    data.dropTarget = place.record;
    data.dropOverEmpty = overEmpty;
    RedrawView(hwnd);
}

constexpr ULONG kAutoScrollMs = 80;

// Near the top or bottom edge of the rows the view scrolls a row towards that edge, now and
// then on a timer for as long as the pointer rests there.
void AutoScroll(HWND hwnd, CnrData& data, POINTL p) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    int direction = 0;
    if (Contains(g.rows, p) && p.y >= g.rows.yTop - g.rowHeight / 2) direction = -1;
    if (Contains(g.rows, p) && p.y < g.rows.yBottom + g.rowHeight / 2) direction = 1;
    data.dragPoint = p;
    if (direction != data.autoScroll) {
        data.autoScroll = direction;
        if (direction) {
            WinStartTimer(NULLHANDLE, hwnd, kAutoScrollTimer, kAutoScrollMs);
        } else {
            WinStopTimer(NULLHANDLE, hwnd, kAutoScrollTimer);
        }
    }
    if (direction) ScrollRowsTo(hwnd, data, data.top + direction);
}

void StopAutoScroll(HWND hwnd, CnrData& data) {
    data.autoScroll = 0;
    WinStopTimer(NULLHANDLE, hwnd, kAutoScrollTimer);
}

}  // namespace

MRESULT BeginDrag(HWND hwnd, CnrData& data, MPARAM mp1) {
    if (data.pointer.kind == PointerWork::Kind::SplitBar) return MRFROMLONG(TRUE);
    data.pointer = {};
    WinStopTimer(NULLHANDLE, hwnd, kEditTimer);
    const POINTL p = PointOf(mp1);
    const CnrGeometry g = GeometryOf(hwnd, data);
    CNRDRAGINIT init;
    init.hwndCnr = hwnd;
    init.x = p.x;
    init.y = p.y;
    if (Contains(g.rows, p)) {
        const int index = RowIndexAtY(g, data, p.y);
        init.pRecord = RowAt(data, index);
        if (init.pRecord) {
            const LONG rowBottom = g.rows.yTop - static_cast<LONG>(index - data.top + 1) * g.rowHeight;
            init.cx = p.x - g.view.xLeft;
            init.cy = p.y - rowBottom;
        }
    }
    NotifyOwner(hwnd, CN_INITDRAG, MPFROMP(&init));
    return MRFROMLONG(TRUE);
}

MRESULT DragOver(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const POINTL p = FromDesktop(hwnd, mp2);
    AutoScroll(hwnd, data, p);
    const DropPlace place = PlaceAt(hwnd, data, p);
    ShowTarget(hwnd, data, place);
    CNRDRAGINFO info{static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)), place.record};
    return AskOwner(hwnd, CN_DRAGOVER, MPFROMP(&info));
}

MRESULT DragLeave(HWND hwnd, CnrData& data, MPARAM mp1) {
    StopAutoScroll(hwnd, data);
    ShowTarget(hwnd, data, {});
    CNRDRAGINFO info{static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)), nullptr};
    NotifyOwner(hwnd, CN_DRAGLEAVE, MPFROMP(&info));
    return nullptr;
}

MRESULT Drop(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    StopAutoScroll(hwnd, data);
    const DropPlace place = PlaceAt(hwnd, data, FromDesktop(hwnd, mp2));
    ShowTarget(hwnd, data, {});
    CNRDRAGINFO info{static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)), place.record};
    NotifyOwner(hwnd, CN_DROP, MPFROMP(&info));
    return nullptr;
}

void AutoScrollTick(HWND hwnd, CnrData& data) {
    if (!data.autoScroll || !ScrollRowsTo(hwnd, data, data.top + data.autoScroll)) {
        StopAutoScroll(hwnd, data);
        return;
    }
    // The rows moved under the resting pointer.
    ShowTarget(hwnd, data, PlaceAt(hwnd, data, data.dragPoint));
}

}  // namespace pm::ctl
