// Where the parts of a details view lie (panes, titles, rows, split bar, scroll bars), and
// scrolling: rows up and down for both panes together, each pane sideways on its own.
#include <algorithm>

#include "cnr_data.h"
#include "paint.h"
#include "pm/scrollbar.h"
#include "scroll_target.h"

namespace pm::ctl {
namespace {

// Works out the whole layout afresh from the window size and the CnrData fields on each call to
// GeometryOf, and answers hit tests, cell rectangles and scroll limits from that snapshot. A
// CnrGeometry is therefore outdated once the window, the columns or the split change. The scroll
// state itself is data.top, a row index, and data.scrollX, in pels for each pane. A scroll message
// goes through Scrolled to ScrollRowsTo or ScrollPaneTo, which clamp and store the new value
// before they update the bars, the editor and the picture.
constexpr LONG kLineStep = 16;   // pels a sideways line scrolls
constexpr ULONG kVBarId = 1;
constexpr ULONG kHBarIds[2] = {2, 3};

// Scroll bar messages carry 16-bit values, so larger numbers saturate instead of wrapping: 40000
// becomes 32767, where a bare cast would be read back as -25536.
USHORT Short(LONG v) { return static_cast<USHORT>(std::clamp<LONG>(v, -0x8000, 0x7FFF)); }

LONG PaneWidth(const PaneGeometry& pane) { return pane.area.xRight - pane.area.xLeft; }
// The furthest sideways offset that still fills the pane: content of 500 pels in a pane of 300
// gives 200, and content that fits gives 0.
LONG LastScroll(const PaneGeometry& pane) { return std::max<LONG>(0, pane.contentWidth - PaneWidth(pane)); }

// Moves or shows the bar only where something differs, as SyncBars comes through here on each
// scroll step. A hidden bar keeps its old place until it is shown again.
void PlaceBar(HWND bar, const RECTL& r, bool shown) {
    if (shown) {
        SWP swp;
        WinQueryWindowPos(bar, &swp);
        const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
        if (swp.x != r.xLeft || swp.y != r.yBottom || swp.cx != cx || swp.cy != cy) {
            WinSetWindowPos(bar, NULLHANDLE, r.xLeft, r.yBottom, cx, cy, SWP_MOVE | SWP_SIZE);
        }
    }
    const bool visible = WinQueryWindowULong(bar, QWL_STYLE) & WS_VISIBLE;
    if (visible != shown) WinShowWindow(bar, shown);
}

void SetBar(HWND bar, LONG position, LONG last, LONG visible, LONG total) {
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(Short(position)), MPFROM2SHORT(0, Short(last)));
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(Short(visible), Short(total)), nullptr);
}

}  // namespace

// In PM y grows upwards, so the titles and the first row lie at the high end of the view.
// data.rowHeight must not be zero, as the height of the rows area is divided by it.
CnrGeometry GeometryOf(HWND hwnd, CnrData& data) {
    CnrGeometry g;
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const RECTL inner = Inset(r, 1, 1);
    const LONG barWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    const LONG barHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
    // The min and max keep the view from turning inside out in a window smaller than its scroll
    // bars.
    g.view = {inner.xLeft, std::min(inner.yTop, inner.yBottom + barHeight), std::max(inner.xLeft, inner.xRight - barWidth),
              inner.yTop};
    g.vbar = {g.view.xRight, g.view.yBottom, inner.xRight, inner.yTop};
    g.rowHeight = data.rowHeight;
    g.titleHeight = (data.windowAttr & CA_DETAILSVIEWTITLES) ? data.titleHeight : 0;
    g.rows = {g.view.xLeft, g.view.yBottom, g.view.xRight, std::max(g.view.yBottom, g.view.yTop - g.titleHeight)};
    // Counts whole rows, and at least one: 105 pels with rows of 20 give 5. The part row below
    // them is not counted, so drawing and RedrawRecord allow for one more.
    g.visibleRows = std::max<int>(1, static_cast<int>((g.rows.yTop - g.rows.yBottom) / g.rowHeight));

    // The view is split only while data.lastLeft is among the columns; otherwise the left pane
    // takes them all. leftEnd is one past that column: lastLeft at index 1 of 5 puts columns 0 and
    // 1 left and 2 to 4 right.
    const auto split = std::find(data.columns.begin(), data.columns.end(), data.lastLeft);
    g.split = split != data.columns.end();
    const std::size_t leftEnd = g.split ? static_cast<std::size_t>(split - data.columns.begin()) + 1 : data.columns.size();
    g.panes[0] = {g.view, 0, 0, leftEnd};
    if (g.split) {
        // data.splitX counts from the left edge of the view. Only the copy used here is clamped;
        // the stored value stays as it is when the window gets narrow.
        const LONG x = std::clamp(g.view.xLeft + data.splitX, g.view.xLeft, std::max(g.view.xLeft, g.view.xRight - kSplitBarWidth));
        g.splitBar = {x, g.view.yBottom, x + kSplitBarWidth, g.view.yTop};
        g.panes[0].area.xRight = x;
        g.panes[1] = {{x + kSplitBarWidth, g.view.yBottom, g.view.xRight, g.view.yTop}, 0, leftEnd, data.columns.size()};
    }
    for (PaneGeometry& pane : g.panes) {
        for (std::size_t i = pane.firstColumn; i < pane.endColumn; ++i) pane.contentWidth += ColumnWidth(data, data.columns[i]);
    }
    g.hbars[0] = {g.panes[0].area.xLeft, inner.yBottom, g.panes[0].area.xRight, g.view.yBottom};
    g.hbars[1] = g.split ? RECTL{g.panes[1].area.xLeft, inner.yBottom, g.panes[1].area.xRight, g.view.yBottom} : RECTL{};
    return g;
}

Pane PaneAt(const CnrGeometry& g, POINTL p) { return g.split && p.x >= g.splitBar.xRight ? Pane::Right : Pane::Left; }

// Goes by position in data.columns. A column that is not found, or a view without a split, counts
// as left.
Pane PaneOfColumn(const CnrData& data, PFIELDINFO column) {
    const auto at = std::find(data.columns.begin(), data.columns.end(), column);
    const auto split = std::find(data.columns.begin(), data.columns.end(), data.lastLeft);
    return at != data.columns.end() && split != data.columns.end() && at > split ? Pane::Right : Pane::Left;
}

int RowIndexAtY(const CnrGeometry& g, const CnrData& data, LONG y) {
    const LONG fromTop = g.rows.yTop - 1 - y;
    // Division rounds towards zero, so points above the first row need the shift to round down:
    // with rows of 20, a fromTop of -1 gives -20 / 20 = -1, the row before data.top, where -1 / 20
    // would give 0. The result is not checked against data.count.
    const LONG row = fromTop >= 0 ? fromTop / g.rowHeight : (fromTop - g.rowHeight + 1) / g.rowHeight;
    return data.top + static_cast<int>(row);
}

PFIELDINFO ColumnAt(const CnrGeometry& g, const CnrData& data, POINTL p) {
    const Pane which = PaneAt(g, p);
    const PaneGeometry& pane = g.panes[static_cast<std::size_t>(which)];
    // PaneAt counts the split bar as left, but it lies beyond that pane's right edge, so a point
    // on it ends here with null.
    if (p.x < pane.area.xLeft || p.x >= pane.area.xRight) return nullptr;
    LONG x = pane.area.xLeft - data.scrollX[static_cast<std::size_t>(which)];
    for (std::size_t i = pane.firstColumn; i < pane.endColumn; ++i) {
        const LONG width = ColumnWidth(data, data.columns[i]);
        if (p.x >= x && p.x < x + width) return data.columns[i];
        x += width;
    }
    return nullptr;
}

// The rectangle is not clipped and may lie outside the view when the cell is scrolled away. An
// empty one means that neither pane has the column.
RECTL CellRect(const CnrGeometry& g, const CnrData& data, int row, PFIELDINFO column) {
    const LONG top = g.rows.yTop - static_cast<LONG>(row - data.top) * g.rowHeight;
    for (std::size_t p = 0; p < g.panes.size(); ++p) {
        const PaneGeometry& pane = g.panes[p];
        LONG x = pane.area.xLeft - data.scrollX[p];
        for (std::size_t i = pane.firstColumn; i < pane.endColumn; ++i) {
            const LONG width = ColumnWidth(data, data.columns[i]);
            if (data.columns[i] == column) return {x, top - g.rowHeight, x + width, top};
            x += width;
        }
    }
    return {};
}

int LastTop(const CnrGeometry& g, const CnrData& data) { return std::max(0, data.count - g.visibleRows); }

// The bars start hidden and without a size, so SyncBars has to run before they can be seen. They
// take over the container's disabled state as it is at this moment.
void CreateBars(HWND hwnd, CnrData& data) {
    const ULONG disabled = WinQueryWindowULong(hwnd, QWL_STYLE) & WS_DISABLED;
    data.vbar = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_VERT | disabled, 0, 0, 0, 0, hwnd, HWND_TOP, kVBarId, nullptr, nullptr);
    for (std::size_t i = 0; i < data.hbars.size(); ++i) {
        data.hbars[i] = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_HORZ | disabled, 0, 0, 0, 0, hwnd, HWND_TOP, kHBarIds[i],
                                        nullptr, nullptr);
    }
}

// Shows data.top and data.scrollX as they stand, so callers clamp and store them first.
void SyncBars(HWND hwnd, CnrData& data) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    PlaceBar(data.vbar, g.vbar, true);
    SetBar(data.vbar, data.top, LastTop(g, data), g.visibleRows, data.count);
    for (std::size_t i = 0; i < data.hbars.size(); ++i) {
        const bool shown = i == 0 || g.split;
        PlaceBar(data.hbars[i], g.hbars[i], shown);
        if (shown) SetBar(data.hbars[i], data.scrollX[i], LastScroll(g.panes[i]), PaneWidth(g.panes[i]), g.panes[i].contentWidth);
    }
}

MRESULT QueryRecordRect(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    auto* out = static_cast<RECTL*>(PVOIDFROMMP(mp1));
    const auto* query = static_cast<const QUERYRECORDRECT*>(PVOIDFROMMP(mp2));
    if (!out || !query || query->cb != sizeof(QUERYRECORDRECT)) return MRFROMLONG(FALSE);
    const int index = IndexOf(data, query->pRecord);
    const CnrGeometry g = GeometryOf(hwnd, data);
    if (index < 0 || (query->fRightSplitWindow && !g.split)) return MRFROMLONG(FALSE);
    // The rectangle spans the pane whatever its columns cover, and it is not cut to the view.
    const RECTL& pane = g.panes[query->fRightSplitWindow ? 1 : 0].area;
    const LONG top = g.rows.yTop - static_cast<LONG>(index - data.top) * g.rowHeight;
    *out = {pane.xLeft, top - g.rowHeight, pane.xRight, top};
    return MRFROMLONG(TRUE);
}

void RedrawView(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

void RedrawRecord(HWND hwnd, CnrData& data, PRECORDCORE record) {
    const int index = IndexOf(data, record);
    if (index < 0) return;
    const CnrGeometry g = GeometryOf(hwnd, data);
    // Lets the row just past the whole ones through, since part of it may show; the max below
    // trims it at the bottom of the rows area.
    if (index < data.top || index > data.top + g.visibleRows) return;
    const LONG top = g.rows.yTop - static_cast<LONG>(index - data.top) * g.rowHeight;
    const RECTL row{g.view.xLeft, std::max(g.rows.yBottom, top - g.rowHeight), g.view.xRight, top};
    WinInvalidateRect(hwnd, &row, FALSE);
}

// Returns true only if the top row really moved; a target out of range is clamped, not refused.
bool ScrollRowsTo(HWND hwnd, CnrData& data, int top) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    top = std::clamp(top, 0, LastTop(g, data));
    if (top == data.top) return false;
    data.top = top;
    SyncBars(hwnd, data);
    PlaceEditor(hwnd, data);
    RedrawView(hwnd);
    return true;
}

bool ScrollPaneTo(HWND hwnd, CnrData& data, Pane which, LONG x) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    const auto i = static_cast<std::size_t>(which);
    x = std::clamp<LONG>(x, 0, LastScroll(g.panes[i]));
    if (x == data.scrollX[i]) return false;
    data.scrollX[i] = x;
    SyncBars(hwnd, data);
    PlaceEditor(hwnd, data);
    RedrawView(hwnd);
    return true;
}

bool ScrollIntoView(HWND hwnd, CnrData& data, PRECORDCORE record) {
    const int index = IndexOf(data, record);
    if (index < 0) return false;
    const CnrGeometry g = GeometryOf(hwnd, data);
    if (index < data.top) return ScrollRowsTo(hwnd, data, index);
    // Scrolls just far enough to make the record the last whole row: with top 3 and 5 rows
    // visible, index 9 gives 9 - 5 + 1 = 5, which shows rows 5 to 9.
    if (index >= data.top + g.visibleRows) return ScrollRowsTo(hwnd, data, index - g.visibleRows + 1);
    return false;
}

// Brings the scroll state back within its limits after the content or the layout has changed. It
// does not repaint; that is left to the caller.
void KeepInRange(HWND hwnd, CnrData& data) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    data.top = std::clamp(data.top, 0, LastTop(g, data));
    for (std::size_t i = 0; i < data.scrollX.size(); ++i) data.scrollX[i] = std::clamp<LONG>(data.scrollX[i], 0, LastScroll(g.panes[i]));
    SyncBars(hwnd, data);
    PlaceEditor(hwnd, data);
}

MRESULT Scrolled(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const CnrGeometry g = GeometryOf(hwnd, data);
    const auto thumb = static_cast<SHORT>(SHORT1FROMMP(mp2));
    const USHORT command = SHORT2FROMMP(mp2);
    if (msg == WM_VSCROLL) {
        // A page is one row less than the visible ones, so one row stays in sight as a landmark;
        // the max keeps it from being 0 when a single row fits.
        const std::optional<LONG> top = ScrollTarget(command, data.top, thumb, 1, std::max(1, g.visibleRows - 1));
        if (top) ScrollRowsTo(hwnd, data, static_cast<int>(*top));
        return nullptr;
    }
    const Pane which = SHORT1FROMMP(mp1) == kHBarIds[1] ? Pane::Right : Pane::Left;
    const auto i = static_cast<std::size_t>(which);
    const LONG page = std::max<LONG>(kLineStep, PaneWidth(g.panes[i]) - kLineStep);
    const std::optional<LONG> x = ScrollTarget(command, data.scrollX[i], thumb, kLineStep, page);
    if (x) ScrollPaneTo(hwnd, data, which, *x);
    return nullptr;
}

}  // namespace pm::ctl
