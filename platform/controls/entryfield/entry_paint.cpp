// How an entry field looks: the field, its text scrolled sideways, the selection, the cursor.
#include <algorithm>
#include <string_view>

#include "entry_data.h"
#include "paint.h"
#include "text_measure.h"
#include "text_ruler.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

constexpr LONG kMarginX = 4;   // border and padding of ES_MARGIN
constexpr LONG kMarginY = 2;
constexpr LONG kPlainX = 4;    // padding without a margin

bool HasMargin(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & ES_MARGIN; }

LONG LineHeightOf(HPS hps) {
    FONTMETRICS metrics;
    if (!GpiQueryFontMetrics(hps, sizeof metrics, &metrics)) return 0;
    return metrics.lMaxAscender + metrics.lMaxDescender;
}

// Draws a piece of the text at its place on the line.
void DrawPiece(HPS hps, std::string_view piece, LONG x, const RECTL& area, std::uint32_t ink) {
    if (piece.empty()) return;
    // The box is far wider than the field so that WinDrawText does not cut the piece short; Paint
    // covers what runs into the margins.
    RECTL r{x, area.yBottom, x + 30000, area.yTop};
    WinDrawText(hps, static_cast<LONG>(piece.size()), piece.data(), &r, static_cast<LONG>(ink), 0, DT_LEFT | DT_VCENTER);
}

}  // namespace

void Redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

RECTL TextArea(HWND hwnd) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    return HasMargin(hwnd) ? Inset(r, kMarginX, kMarginY) : Inset(r, kPlainX, 0);
}

bool KeepCursorInView(HWND hwnd, EntryData& data) {
    const TextMeasure measure(hwnd);
    const TextRuler ruler(measure.Ps(), data.edit.Text());
    const RECTL area = TextArea(hwnd);
    // Keeping back that pel leaves a cursor at the right edge inside the area: at x = scroll +
    // width it is drawn at area.xRight - 1. The minimum of 1 covers a field narrower than its
    // margins.
    const LONG width = std::max<LONG>(area.xRight - area.xLeft - 1, 1);   // the cursor is a pel wide
    const LONG x = ruler.XOf(data.edit.Cursor());
    const bool smooth = WinQueryWindowULong(hwnd, QWL_STYLE) & ES_AUTOSCROLL;
    LONG scroll = data.scroll;
    // With ES_AUTOSCROLL the view moves just far enough; otherwise it jumps so that a third of the
    // width shows ahead of the cursor. At width 90 and scroll 0, a cursor at 200 gives 110 with
    // the style and 140 without, before the clamp.
    if (x < scroll) scroll = smooth ? x : std::max<LONG>(0, x - width / 3);
    if (x > scroll + width) scroll = smooth ? x - width : x - width * 2 / 3;
    // Never more scrolled than the text needs.
    scroll = std::clamp<LONG>(scroll, 0, std::max<LONG>(0, ruler.Width() - width));
    // The clamp can also scroll back after a deletion: text 100 wide in a width of 90 allows a
    // scroll of 10 at most.
    if (scroll == data.scroll) return false;
    data.scroll = scroll;
    return true;
}

std::size_t PositionAt(HWND hwnd, const EntryData& data, LONG x) {
    const TextMeasure measure(hwnd);
    const TextRuler ruler(measure.Ps(), data.edit.Text());
    // Turns a window x into a text x, the reverse of origin + XOf in Paint.
    return ruler.PosAt(x - TextArea(hwnd).xLeft + data.scroll);
}

void Paint(HWND hwnd, const EntryData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HPS hps = paint.Ps();
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const bool enabled = WinIsWindowEnabled(hwnd);
    const std::uint32_t field = enabled ? OwnRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_WINDOW)
                                        : Blend(SysRgb(SYSCLR_WINDOW), SysRgb(SYSCLR_DIALOGBACKGROUND), 0.6);
    const std::uint32_t ink = enabled ? OwnRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT) : SysRgb(SYSCLR_BUTTONDARK);
    Fill(hps, r, field);

    const RECTL area = TextArea(hwnd);
    const std::string& text = data.edit.Text();
    const TextRuler ruler(hps, text);
    // Window x of the text's first character; it lies left of the area once the text is scrolled.
    const LONG origin = area.xLeft - data.scroll;
    const std::size_t first = data.edit.SelFirst(), end = data.edit.SelEnd();
    // Without the focus the selection is kept in the data but not shown.
    const bool showSelection = data.focused && data.edit.HasSelection();
    const std::string_view all(text);
    if (!showSelection) {
        DrawPiece(hps, all, origin, area, ink);
    } else {
        const LONG x0 = origin + ruler.XOf(first), x1 = origin + ruler.XOf(end);
        Fill(hps, {x0, area.yBottom, x1, area.yTop}, SysRgb(SYSCLR_HILITEBACKGROUND));
        // The selected piece needs its own ink, so the line is drawn in three pieces, each placed
        // by the ruler. A selection at an end of the text leaves an empty piece, which DrawPiece
        // skips.
        DrawPiece(hps, all.substr(0, first), origin, area, ink);
        DrawPiece(hps, all.substr(first, end - first), x0, area, SysRgb(SYSCLR_HILITEFOREGROUND));
        DrawPiece(hps, all.substr(end), x1, area, ink);
    }
    if (data.focused && data.cursorShown) {
        const LONG x = origin + ruler.XOf(data.edit.Cursor());
        const LONG line = std::min(LineHeightOf(hps), area.yTop - area.yBottom);
        // Centred like the text, counting up from yBottom since window coordinates start at the
        // bottom left.
        const LONG y = area.yBottom + (area.yTop - area.yBottom - line) / 2;
        if (x >= area.xLeft && x < area.xRight) Fill(hps, {x, y, x + 1, y + line}, ink);
    }
    // Text scrolled into the margins is covered again.
    Fill(hps, {r.xLeft, r.yBottom, area.xLeft, r.yTop}, field);
    Fill(hps, {area.xRight, r.yBottom, r.xRight, r.yTop}, field);
    if (HasMargin(hwnd)) {
        // Drawn last, because the margin fills would wipe out the border.
        const std::uint32_t edge = data.focused ? SysRgb(SYSCLR_HILITEBACKGROUND) : Blend(SysRgb(SYSCLR_BUTTONDARK), field, 0.3);
        Outline(hps, r, edge, 1);
    }
}

}  // namespace pm::ctl
