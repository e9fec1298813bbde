// Where a list box's items and scroll bar lie, and how they are drawn.
#include <algorithm>

#include "list_data.h"
#include "paint.h"
#include "text_measure.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

constexpr LONG kItemPad = 4;      // added to the line height
constexpr LONG kTextIndent = 4;

}  // namespace

// At least 1, because GeometryOf and ItemAtY divide by it.
LONG MeasureItemHeight(HWND hwnd) { return std::max<LONG>(TextMeasure(hwnd).LineHeight() + kItemPad, 1); }

// Worked out afresh from the window size and item count on each call, so a result must not be kept
// across a change of either. An inner height of 105 with items 20 high gives 5 rows; a sixth item
// then brings in the bar.
ListGeometry GeometryOf(HWND hwnd, const ListData& data) {
    ListGeometry g;
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const RECTL inner = Inset(r, 1, 1);
    g.itemHeight = data.itemHeight;
    g.rows = std::max<int>(1, static_cast<int>((inner.yTop - inner.yBottom) / g.itemHeight));
    g.items = inner;
    const int count = data.model.Count();
    if (count > g.rows) {
        const LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
        // In a window narrower than the bar the item column shrinks to nothing instead of turning
        // inside out.
        g.items.xRight = std::max(inner.xLeft, inner.xRight - width);
        g.bar = {g.items.xRight, inner.yBottom, inner.xRight, inner.yTop};
    }
    return g;
}

int ItemAtY(const ListGeometry& g, const ListData& data, LONG y) {
    const LONG fromTop = g.items.yTop - 1 - y;
    // Integer division rounds towards zero, so heights above the column are shifted first to round
    // down. With items 20 high, one pixel above the top gives (-1 - 20 + 1) / 20 = -1, the item
    // before the top one; plain division would give 0.
    const auto row = static_cast<int>(fromTop >= 0 ? fromTop / g.itemHeight : (fromTop - g.itemHeight + 1) / g.itemHeight);
    return data.top + row;
}

int LastTop(const ListGeometry& g, const ListData& data) { return std::max(0, data.model.Count() - g.rows); }

void Redraw(HWND hwnd, const ListData&) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// Sends no notice itself: callers acting for the user send LN_SCROLL when this returns true. The
// new top is stored before SyncBar, which reads it.
bool ScrollTo(HWND hwnd, ListData& data, int top) {
    const ListGeometry g = GeometryOf(hwnd, data);
    top = std::clamp(top, 0, LastTop(g, data));
    if (top == data.top) return false;
    data.top = top;
    SyncBar(hwnd, data);
    Redraw(hwnd, data);
    return true;
}

// The bar is synced even if the top stays, since its range, thumb or visibility may have changed.
// With 5 rows and top 3, going from 8 items to 7 pulls the top back to 2.
void KeepTopInRange(HWND hwnd, ListData& data) {
    data.top = std::clamp(data.top, 0, LastTop(GeometryOf(hwnd, data), data));
    SyncBar(hwnd, data);
    Redraw(hwnd, data);
}

bool ScrollIntoView(HWND hwnd, ListData& data, int index) {
    if (!data.model.Valid(index)) return false;
    const ListGeometry g = GeometryOf(hwnd, data);
    if (index < data.top) return ScrollTo(hwnd, data, index);
    // Scrolls just far enough to make the item the last whole row: index 12 with 5 rows gives top
    // 8.
    if (index >= data.top + g.rows) return ScrollTo(hwnd, data, index - g.rows + 1);
    return false;
}

void PaintList(HWND hwnd, const ListData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HPS hps = paint.Ps();
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const ListGeometry g = GeometryOf(hwnd, data);
    const bool enabled = WinIsWindowEnabled(hwnd);
    const std::uint32_t field = enabled ? OwnRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_WINDOW)
                                        : Blend(SysRgb(SYSCLR_WINDOW), SysRgb(SYSCLR_DIALOGBACKGROUND), 0.6);
    const std::uint32_t ink = enabled ? OwnRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT) : SysRgb(SYSCLR_BUTTONDARK);
    const std::uint32_t accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    Fill(hps, r, field);
    // A list without the focus shows its selection in a quieter colour.
    const bool strong = data.focused || data.dropDown;
    const std::uint32_t selectedFill = strong ? accent : Blend(field, accent, 0.25);
    const std::uint32_t selectedInk = strong ? SysRgb(SYSCLR_HILITEFOREGROUND) : ink;
    // Goes one row past the whole ones to draw an item cut off at the bottom; when the rows fit
    // exactly, the height test below ends the loop.
    for (int row = 0; row <= g.rows; ++row) {
        const int index = data.top + row;
        if (!data.model.Valid(index)) break;
        const LONG top = g.items.yTop - row * g.itemHeight;
        RECTL item{g.items.xLeft, std::max(g.items.yBottom, top - g.itemHeight), g.items.xRight, top};
        if (item.yTop <= item.yBottom) break;
        // In a drop-down the highlight follows the pointer through the cursor, while the selection
        // waits for the release.
        const bool lit = data.dropDown ? index == data.cursor : data.model.At(index).selected;
        if (lit && enabled) Fill(hps, item, selectedFill);
        // Keeps the full item height even for a cut-off row, so its text is centred as in a whole
        // one.
        RECTL text{item.xLeft + kTextIndent, top - g.itemHeight, item.xRight - 2, top};
        const std::string& label = data.model.At(index).text;
        WinDrawText(hps, static_cast<LONG>(label.size()), label.data(), &text,
                    static_cast<LONG>(lit && enabled ? selectedInk : ink), 0, DT_LEFT | DT_VCENTER);
        // The keyboard cursor of a list that takes several items: a thin frame.
        if (data.focused && index == data.cursor && !data.dropDown && (IsMultiple(hwnd) || IsExtended(hwnd))) {
            Outline(hps, item, lit ? SysRgb(SYSCLR_HILITEFOREGROUND) : accent, 1);
        }
    }
    const std::uint32_t edge = data.focused ? accent : Blend(SysRgb(SYSCLR_BUTTONDARK), field, 0.3);
    Outline(hps, r, data.dropDown ? SysRgb(SYSCLR_BUTTONDARK) : edge, 1);
}

}  // namespace pm::ctl
