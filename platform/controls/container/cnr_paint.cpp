// Drawing a details view: column titles, the visible rows only (cells read through their
// column's offset), separators, selection, the cursor, source and target emphasis, and the
// split bar. Everything of a pane is cut to that pane, as it scrolls sideways on its own.
#include <algorithm>
#include <cstring>

#include "cnr_data.h"
#include "paint.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

// Paints the container from one snapshot of layout and colours, taken when the Painter is built.
// PaintContainer opens the paint scope and runs Paint, which works from back to front: the
// background, the rows, titles and separators of each pane, the emphasis frames, the split bar and
// last the outline. Fills and text go through FillClipped and DrawText, which take the area they
// may touch as a separate rectangle. Clip gives an inverted rectangle for areas that do not meet,
// so its results need the IsEmpty test before they are drawn.
RECTL Clip(const RECTL& a, const RECTL& b) {
    return {std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
}
bool IsEmpty(const RECTL& r) { return r.xLeft >= r.xRight || r.yBottom >= r.yTop; }

void FillClipped(HPS hps, const RECTL& r, const RECTL& within, std::uint32_t rgb) {
    const RECTL c = Clip(r, within);
    if (!IsEmpty(c)) Fill(hps, c, rgb);
}

// Right wins if both bits are set, and left is what remains when neither is.
ULONG Alignment(ULONG fl) {
    if (fl & CFA_RIGHT) return DT_RIGHT;
    if (fl & CFA_CENTER) return DT_CENTER;
    return DT_LEFT;
}

struct Colours {
    std::uint32_t field, ink, accent, selectedFill, selectedInk, titleFill, titleLine, line, inUse;
};

Colours ColoursOf(HWND hwnd, bool focused) {
    Colours c{};
    // These three have to be set first, as later colours are taken or mixed from them.
    c.field = OwnRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_WINDOW);
    c.ink = OwnRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT);
    c.accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    // Without the focus the selection shows in a quieter colour.
    c.selectedFill = focused ? c.accent : Blend(c.field, c.accent, 0.3);
    // The highlight ink goes with the full highlight fill; on the blended fill the text keeps its
    // normal ink.
    c.selectedInk = focused ? SysRgb(SYSCLR_HILITEFOREGROUND) : c.ink;
    c.titleFill = SysRgb(SYSCLR_DIALOGBACKGROUND);
    c.titleLine = SysRgb(SYSCLR_BUTTONDARK);
    c.line = Blend(c.field, c.ink, 0.35);
    c.inUse = Blend(c.field, SysRgb(SYSCLR_BUTTONMIDDLE), 0.5);
    return c;
}

// cell is the full cell and within the part that may be painted. Both are needed, as the text is
// placed by the full cell even when scrolling hides some of it.
void DrawText(HPS hps, PCSZ text, const RECTL& cell, const RECTL& within, ULONG align, std::uint32_t ink) {
    if (!text || !*text) return;
    RECTL box{cell.xLeft + kCellPad, cell.yBottom, cell.xRight - kCellPad, cell.yTop};
    box = Clip(box, within);
    if (IsEmpty(box)) return;
    // Aligned within the whole cell, cut to what is visible of it.
    RECTL aligned{cell.xLeft + kCellPad, cell.yBottom, cell.xRight - kCellPad, cell.yTop};
    if (aligned.xLeft >= box.xLeft && aligned.xRight <= box.xRight) {
        WinDrawText(hps, -1, text, &aligned, static_cast<LONG>(ink), 0, align | DT_VCENTER);
        return;
    }
    // A cell cut by the pane's edge: draw it whole into its own place, clipped by hand.
    RECTL measured = aligned;
    WinDrawText(hps, -1, text, &measured, 0, 0, DT_QUERYEXTENT | align | DT_VCENTER);
    const LONG width = measured.xRight - measured.xLeft;
    // The left end of the text as if nothing were cut. In a padded cell from 100 to 200, text 30
    // wide starts at 100 for left, 200 - 30 = 170 for right and 100 + (100 - 30) / 2 = 135 for
    // centre.
    LONG start = aligned.xLeft;
    if (align == DT_RIGHT) start = aligned.xRight - width;
    if (align == DT_CENTER) start = aligned.xLeft + (aligned.xRight - aligned.xLeft - width) / 2;
    RECTL visible{std::max(start, box.xLeft), box.yBottom, std::min(start + width, box.xRight), box.yTop};
    if (IsEmpty(visible)) return;
    // WinDrawText clips to its rectangle; a left-aligned draw from the true start, cut at the
    // visible edges, keeps the text in its place.
    RECTL from{start, box.yBottom, visible.xRight, box.yTop};
    if (from.xLeft >= visible.xLeft) {
        WinDrawText(hps, -1, text, &from, static_cast<LONG>(ink), 0, DT_LEFT | DT_VCENTER);
        return;
    }
    RECTL to{visible.xLeft, box.yBottom, start + width, box.yTop};
    if (to.xRight <= visible.xRight) WinDrawText(hps, -1, text, &to, static_cast<LONG>(ink), 0, DT_RIGHT | DT_VCENTER);
}

// Draws r as given, so the caller cuts it beforehand. GpiBox takes in both corners, hence the 1
// taken off the exclusive right and top edges. The line type is put back because later drawing
// shares the presentation space.
void DottedFrame(HPS hps, const RECTL& r, std::uint32_t rgb) {
    if (IsEmpty(r)) return;
    GpiSetColor(hps, static_cast<LONG>(rgb));
    GpiSetLineType(hps, LINETYPE_DOT);
    const POINTL from{r.xLeft, r.yBottom};
    const POINTL to{r.xRight - 1, r.yTop - 1};
    GpiMove(hps, &from);
    GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
    GpiSetLineType(hps, LINETYPE_DEFAULT);
}

// Built for one paint and then dropped: it holds data by reference and a presentation space that
// is good only while the caller's PaintScope lives.
class Painter {
public:
    Painter(HWND hwnd, CnrData& data, HPS hps, const RECTL& update)
        : hwnd_(hwnd), data_(data), hps_(hps), update_(update), g_(GeometryOf(hwnd, data)), c_(ColoursOf(hwnd, data.focused)) {}

    void Paint() {
        RECTL whole;
        WinQueryWindowRect(hwnd_, &whole);
        FillClipped(hps_, g_.view, update_, c_.field);
        // The square where the scroll bars meet is covered by neither of them, so it is filled
        // here, short of the one pel that the outline takes.
        const RECTL corner{g_.vbar.xLeft, whole.yBottom + 1, whole.xRight - 1, g_.vbar.yBottom};
        FillClipped(hps_, corner, update_, c_.titleFill);
        for (std::size_t p = 0; p < (g_.split ? 2u : 1u); ++p) PaintPane(p);
        // Comes after both panes because the frames run across the full width of the view; the
        // split bar then covers them where they cross it.
        PaintEmphasisFrames();
        if (g_.split) PaintSplitBar();
        Outline(hps_, whole, data_.focused ? c_.accent : Blend(SysRgb(SYSCLR_BUTTONDARK), c_.field, 0.3), 1);
    }

private:
    // Not clipped: a row before data.top comes out above the rows area, and the part row at the
    // bottom reaches below it.
    RECTL RowRect(int index) const {
        const LONG top = g_.rows.yTop - static_cast<LONG>(index - data_.top) * g_.rowHeight;
        return {g_.view.xLeft, top - g_.rowHeight, g_.view.xRight, top};
    }

    void PaintPane(std::size_t p) {
        const PaneGeometry& pane = g_.panes[p];
        const RECTL rowsArea = Clip(Clip(pane.area, g_.rows), update_);
        // One row beyond the whole ones, for the part row at the bottom. Staying below data.count
        // also keeps RowAt from returning null, which PaintRow does not check.
        const int end = std::min(data_.count, data_.top + g_.visibleRows + 1);
        for (int index = data_.top; index < end; ++index) {
            const RECTL row = RowRect(index);
            // Rows run downwards, so the first one below the update area ends the loop, while one
            // above it is only skipped.
            if (row.yTop <= rowsArea.yBottom) break;
            if (row.yBottom >= rowsArea.yTop) continue;
            PaintRow(pane, p, RowAt(data_, index), row, rowsArea);
        }
        LONG x = pane.area.xLeft - data_.scrollX[p];
        const RECTL titles{pane.area.xLeft, g_.rows.yTop, pane.area.xRight, g_.view.yTop};
        if (g_.titleHeight) FillClipped(hps_, titles, update_, c_.titleFill);
        for (std::size_t i = pane.firstColumn; i < pane.endColumn; ++i) {
            const FIELDINFO& column = *data_.columns[i];
            const LONG width = ColumnWidth(data_, data_.columns[i]);
            // Without this, a column of no width would draw its separator at x - 1, on the last
            // pel of the column before it.
            if (width == 0) continue;
            if (g_.titleHeight) {
                const RECTL cell{x, g_.rows.yTop, x + width, g_.view.yTop};
                DrawText(hps_, static_cast<PCSZ>(column.pTitleData), cell, Clip(titles, update_), Alignment(column.flTitle),
                         c_.ink);
                if (column.flData & CFA_HORZSEPARATOR) {
                    FillClipped(hps_, {x, g_.rows.yTop, x + width, g_.rows.yTop + 1}, Clip(titles, update_), c_.titleLine);
                }
            }
            // Drawn after the rows, so that selection fills do not hide the line. It takes the
            // last pel of the column and runs the full height, titles included.
            if (column.flData & CFA_SEPARATOR) {
                FillClipped(hps_, {x + width - 1, g_.view.yBottom, x + width, g_.view.yTop}, Clip(pane.area, update_), c_.line);
            }
            x += width;
        }
    }

    void PaintRow(const PaneGeometry& pane, std::size_t p, PRECORDCORE record, const RECTL& row, const RECTL& area) {
        const bool selected = record->flRecordAttr & CRA_SELECTED;
        // Selection wins over the in-use colour; a row with neither keeps the background that
        // Paint has already filled.
        if (selected) {
            FillClipped(hps_, row, area, c_.selectedFill);
        } else if (record->flRecordAttr & CRA_INUSE) {
            FillClipped(hps_, row, area, c_.inUse);
        }
        LONG x = pane.area.xLeft - data_.scrollX[p];
        for (std::size_t i = pane.firstColumn; i < pane.endColumn; ++i) {
            const FIELDINFO& column = *data_.columns[i];
            const LONG width = ColumnWidth(data_, data_.columns[i]);
            // Cells outside the area and columns that are not strings draw nothing, but x still
            // moves on by their width so that later cells stay in line.
            if (width && x < area.xRight && x + width > area.xLeft && (column.flData & CFA_STRING)) {
                // Null when the column's offset does not fit the record's memory; the cell is then
                // left blank.
                if (PSZ* cell = CellOf(data_, record, column)) {
                    DrawText(hps_, *cell, {x, row.yBottom, x + width, row.yTop}, area, Alignment(column.flData),
                             selected ? c_.selectedInk : c_.ink);
                }
            }
            x += width;
        }
    }

    // Source emphasis: one frame around each run of rows that have it. The cursor: a dotted
    // frame while the container has the focus. Target emphasis: a frame on a row that takes
    // drops, a line below one that does not (the drop goes after it), or around everything.
    void PaintEmphasisFrames() {
        const RECTL area = Clip(g_.rows, update_);
        const int end = std::min(data_.count, data_.top + g_.visibleRows + 1);
        int runStart = -1;
        // The step at end, with a null record, closes a run that reaches the last row: with rows 2
        // to 4 marked and end 5, the frame is drawn at index 5. A run that began above data.top
        // has its upper edge drawn at the top visible row.
        for (int index = data_.top; index <= end; ++index) {
            const PRECORDCORE r = index < end ? RowAt(data_, index) : nullptr;
            const bool source = r && (r->flRecordAttr & CRA_SOURCE);
            if (source && runStart < 0) runStart = index;
            if (!source && runStart >= 0) {
                const RECTL frame{g_.view.xLeft, RowRect(index - 1).yBottom, g_.view.xRight, RowRect(runStart).yTop};
                FrameClipped(Inset(frame, 1, 0), area, c_.ink, 2);
                runStart = -1;
            }
        }
        const int cursor = data_.cursor ? IndexOf(data_, data_.cursor) : -1;
        // The -1 for no cursor fails the test against data_.top. While data_.edit.field is set, no
        // cursor frame is drawn.
        if (data_.focused && cursor >= data_.top && cursor < end && !data_.edit.field) {
            const RECTL frame = Clip(Inset(RowRect(cursor), 1, 0), g_.rows);
            const bool lit = data_.cursor->flRecordAttr & CRA_SELECTED;
            if (Intersects(frame, update_)) DottedFrame(hps_, frame, lit ? c_.selectedInk : c_.ink);
        }
        if (data_.dropOverEmpty) FrameClipped(g_.view, update_, c_.accent, 2);
        for (int index = data_.top; index < end; ++index) {
            const PRECORDCORE r = RowAt(data_, index);
            if (r != data_.dropTarget && !(r->flRecordAttr & CRA_TARGET)) continue;
            const RECTL row = RowRect(index);
            if (r->flRecordAttr & CRA_DROPONABLE) {
                FrameClipped(row, area, c_.accent, 2);
            } else {
                // Two pels astride the row's lower edge: a row that ends at 80 gets a line from 79
                // to 81. It is cut to the rows area because it reaches into the next row.
                FillClipped(hps_, {row.xLeft, row.yBottom - 1, row.xRight, row.yBottom + 1}, Clip(g_.rows, update_), c_.accent);
            }
        }
    }

    // Four strips inside r, each clipped on its own. An edge beyond the visible area is not drawn,
    // so a frame that is cut off looks open there instead of closed at the cut.
    void FrameClipped(const RECTL& r, const RECTL& within, std::uint32_t rgb, LONG width) {
        FillClipped(hps_, {r.xLeft, r.yBottom, r.xRight, r.yBottom + width}, within, rgb);
        FillClipped(hps_, {r.xLeft, r.yTop - width, r.xRight, r.yTop}, within, rgb);
        FillClipped(hps_, {r.xLeft, r.yBottom, r.xLeft + width, r.yTop}, within, rgb);
        FillClipped(hps_, {r.xRight - width, r.yBottom, r.xRight, r.yTop}, within, rgb);
    }

    void PaintSplitBar() {
        FillClipped(hps_, g_.splitBar, update_, SysRgb(SYSCLR_BUTTONMIDDLE));
        const RECTL& b = g_.splitBar;
        // The light left edge and the dark right edge go over the fill and make the bar look
        // raised.
        FillClipped(hps_, {b.xLeft, b.yBottom, b.xLeft + 1, b.yTop}, update_, SysRgb(SYSCLR_BUTTONLIGHT));
        FillClipped(hps_, {b.xRight - 1, b.yBottom, b.xRight, b.yTop}, update_, SysRgb(SYSCLR_BUTTONDARK));
    }

    HWND hwnd_;
    CnrData& data_;
    HPS hps_;
    RECTL update_;
    CnrGeometry g_;
    Colours c_;
};

}  // namespace

void PaintContainer(HWND hwnd, CnrData& data) {
    // Has to outlive the Painter, which draws into its presentation space; if it tests false,
    // nothing is drawn.
    const PaintScope paint(hwnd);
    if (!paint) return;
    Painter(hwnd, data, paint.Ps(), paint.Update()).Paint();
}

}  // namespace pm::ctl
