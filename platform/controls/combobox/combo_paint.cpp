// Where a combo box's parts lie and how it is drawn.
#include <algorithm>
#include <string>

#include "combo_data.h"
#include "paint.h"
#include "text_measure.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

constexpr LONG kEntryPad = 8;   // added to the line height

// y grows upwards, so the corner at cy - 2.5 points down. The arrow stays 8 by 4.5 pels whatever
// the box: one from x 0 to 16 has it between 4 and 12.
void DrawDropArrow(HPS hps, const RECTL& box, std::uint32_t rgb) {
    const double cx = (box.xLeft + box.xRight) / 2.0, cy = (box.yBottom + box.yTop) / 2.0;
    PaintShape(hps, box, rgb, Triangle({cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2.5}, 0.6));
}

}  // namespace

// The bits are tested in a fixed order: CBS_DROPDOWNLIST wins over CBS_DROPDOWN, and a style with
// neither counts as CBS_SIMPLE.
ULONG KindOf(HWND combo) {
    const ULONG style = WinQueryWindowULong(combo, QWL_STYLE);
    if (style & CBS_DROPDOWNLIST) return CBS_DROPDOWNLIST;
    if (style & CBS_DROPDOWN) return CBS_DROPDOWN;
    return CBS_SIMPLE;
}

LONG EntryHeight(HWND combo) { return TextMeasure(combo).LineHeight() + kEntryPad; }

RECTL ButtonRect(HWND combo) {
    if (KindOf(combo) == CBS_SIMPLE) return {};
    RECTL r;
    WinQueryWindowRect(combo, &r);
    const LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) + 2;
    // The button does not start left of the window, however narrow that is. A width of 100 with
    // scroll bars of 16 gives 82 to 100.
    return {std::max(r.xLeft, r.xRight - width), r.yBottom, r.xRight, r.yTop};
}

void Redraw(HWND combo, const ComboData&) { WinInvalidateRect(combo, nullptr, FALSE); }

void LayoutCombo(HWND combo, ComboData& data) {
    SWP swp;
    WinQueryWindowPos(combo, &swp);
    const LONG entry = EntryHeight(combo);
    // A height of 120 with an entry height of 24 leaves a listHeight of 96 for DropRect and moves
    // the bottom edge up by 96, so the top stays put. The next pass finds cy equal to entry and
    // goes on to place the parts.
    if (KindOf(combo) != CBS_SIMPLE && swp.cy > entry) {
        // A template's height includes the dropped list: the entry goes to its top.
        data.listHeight = swp.cy - entry;
        WinSetWindowPos(combo, NULLHANDLE, swp.x, swp.y + swp.cy - entry, swp.cx, entry, SWP_MOVE | SWP_SIZE);
        return;   // placed again by the WM_SIZE this causes
    }
    if (data.entry) {
        const LONG right = KindOf(combo) == CBS_SIMPLE ? swp.cx - 1 : ButtonRect(combo).xLeft;
        const LONG top = swp.cy - 1;
        // One pel stays free around the entry field for the outline PaintCombo draws. A CBS_SIMPLE
        // box 120 high with an entry height of 24 has its entry field from 97 to 119 and a list 94
        // high below it.
        const LONG bottom = KindOf(combo) == CBS_SIMPLE ? std::max<LONG>(1, swp.cy - entry + 1) : 1;
        WinSetWindowPos(data.entry, NULLHANDLE, 1, bottom, std::max<LONG>(0, right - 1), std::max<LONG>(0, top - bottom),
                        SWP_MOVE | SWP_SIZE);
    }
    if (KindOf(combo) == CBS_SIMPLE && data.list) {
        const LONG height = std::max<LONG>(0, swp.cy - entry - 2);
        WinSetWindowPos(data.list, NULLHANDLE, 0, 0, swp.cx, height, SWP_MOVE | SWP_SIZE);
    }
    Redraw(combo, data);
}

void PaintCombo(HWND combo, const ComboData& data) {
    const PaintScope paint(combo);
    if (!paint) return;
    const HPS hps = paint.Ps();
    RECTL r;
    WinQueryWindowRect(combo, &r);
    const ULONG kind = KindOf(combo);
    const bool enabled = WinIsWindowEnabled(combo);
    const std::uint32_t around = PresRgb(WinQueryWindow(combo, QW_PARENT), PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND);
    const std::uint32_t field = enabled ? OwnRgb(combo, PP_BACKGROUNDCOLOR, SYSCLR_WINDOW)
                                        : Blend(SysRgb(SYSCLR_WINDOW), SysRgb(SYSCLR_DIALOGBACKGROUND), 0.6);
    const std::uint32_t ink = enabled ? OwnRgb(combo, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT) : SysRgb(SYSCLR_BUTTONDARK);
    const std::uint32_t accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    Fill(hps, r, around);
    // data.focused is kept only for CBS_DROPDOWNLIST; with an entry field the focus is asked for
    // at each paint.
    const bool focused = data.focused || (data.entry && WinQueryFocus(HWND_DESKTOP) == data.entry);
    const std::uint32_t edge = focused ? accent : Blend(SysRgb(SYSCLR_BUTTONDARK), field, 0.3);
    // The list is a child that paints itself, and the rest keeps the parent's background colour.
    if (kind == CBS_SIMPLE) {
        const RECTL entryBox{r.xLeft, r.yTop - EntryHeight(combo), r.xRight, r.yTop};
        Fill(hps, entryBox, field);
        Outline(hps, entryBox, edge, 1);
        return;
    }
    Fill(hps, r, field);
    const RECTL button = ButtonRect(combo);
    if (kind == CBS_DROPDOWNLIST) {
        RECTL text{r.xLeft + 2, r.yBottom + 2, button.xLeft - 1, r.yTop - 2};
        // No highlight while the list is dropped; the accent edge still shows the focus.
        if (data.focused && !data.dropped) Fill(hps, text, accent);
        const std::string label = SelectedText(data);
        text.xLeft += 3;
        WinDrawText(hps, static_cast<LONG>(label.size()), label.data(), &text,
                    static_cast<LONG>(data.focused && !data.dropped ? SysRgb(SYSCLR_HILITEFOREGROUND) : ink), 0,
                    DT_LEFT | DT_VCENTER);
    }
    const std::uint32_t face = SysRgb(SYSCLR_BUTTONMIDDLE);
    const RECTL inner = Inset(button, 1, 1);
    Fill(hps, inner, data.dropped ? Blend(face, SysRgb(SYSCLR_BUTTONDARK), 0.35) : Blend(face, 0xFFFFFF, 0.35));
    Fill(hps, {inner.xLeft, inner.yBottom, inner.xLeft + 1, inner.yTop}, Blend(SysRgb(SYSCLR_BUTTONDARK), field, 0.3));
    DrawDropArrow(hps, inner, enabled ? ink : SysRgb(SYSCLR_BUTTONDARK));
    // Drawn last, so that the fills above cannot cover the edge.
    Outline(hps, r, edge, 1);
}

}  // namespace pm::ctl
