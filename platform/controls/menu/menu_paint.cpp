/*
 * Draws a menu from its record and its cached layout. PaintMenu fills the panel and border, then
 * hands the rows that touch the update area to PaintItem, which draws background, check mark,
 * texts and arrow in that order. The colors are gathered once per paint and shared by all rows.
 */
#include "menu_paint.h"

#include "glyphs.h"
#include "menu_text.h"
#include "paint.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

constexpr LONG kHiliteInset = 3;
constexpr LONG kGlyphSize = 16;

// The initializers run whenever an object is made, so every paint picks up the current system
// colors.
struct MenuColors {
    std::uint32_t panel = SysRgb(SYSCLR_MENU);
    std::uint32_t text = SysRgb(SYSCLR_MENUTEXT);
    std::uint32_t hiliteText = SysRgb(SYSCLR_MENUHILITE);
    std::uint32_t hilite = SysRgb(SYSCLR_MENUHILITEBGND);
    std::uint32_t disabled = SysRgb(SYSCLR_BUTTONDARK);
    std::uint32_t border = SysRgb(SYSCLR_BUTTONDARK);
    std::uint32_t separator = Blend(SysRgb(SYSCLR_MENU), SysRgb(SYSCLR_BUTTONDARK), 0.6);
};

// Centers the glyph vertically: a row from 35 to 59 is 24 high, so the box runs from 39 to 55.
RECTL GlyphBox(LONG left, const RECTL& row) {
    const LONG bottom = row.yBottom + (row.yTop - row.yBottom - kGlyphSize) / 2;
    return {left, bottom, left + kGlyphSize, bottom + kGlyphSize};
}

void PaintItem(HPS hps, const MenuLayout& layout, const MenuEntry& entry, const RECTL& row, bool hilited,
               const MenuColors& colors) {
    if (entry.Separator()) {
        // A row from 28 to 35 gets its one-pel line from 31 to 32.
        const LONG y = (row.yBottom + row.yTop) / 2;
        Fill(hps, {row.xLeft + 6, y, row.xRight - 6, y + 1}, colors.separator);
        return;
    }
    if (hilited) Fill(hps, Inset(row, kHiliteInset, 1), colors.hilite);
    // Disabled wins over highlighted, so a disabled row never takes the highlight's text color.
    const std::uint32_t ink = entry.Disabled() ? colors.disabled : hilited ? colors.hiliteText : colors.text;
    if (entry.item.afAttribute & MIA_CHECKED) DrawCheckMark(hps, GlyphBox(row.xLeft + 6, row), ink);
    const ItemText text = SplitItemText(entry.text);
    // Label and key name share this rectangle, one aligned left and the other right. LayoutMenu
    // made it wide enough to keep a gap between them.
    RECTL labelRect{layout.labelLeft, row.yBottom, layout.keyRight, row.yTop};
    WinDrawText(hps, static_cast<LONG>(text.label.size()), text.label.data(), &labelRect, static_cast<LONG>(ink), 0,
                DT_LEFT | DT_VCENTER | DT_MNEMONIC);
    if (!text.keyName.empty()) {
        RECTL keyRect = labelRect;
        WinDrawText(hps, static_cast<LONG>(text.keyName.size()), text.keyName.data(), &keyRect, static_cast<LONG>(ink), 0,
                    DT_RIGHT | DT_VCENTER);
    }
    if (entry.Submenu()) DrawSubmenuArrow(hps, GlyphBox(row.xRight - kGlyphSize - 4, row), ink);
}

}  // namespace

void PaintMenu(HWND menu, MenuData& data) {
    const PaintScope paint(menu);
    if (!paint) return;
    const MenuLayout& layout = MenuLayoutOf(menu, data);
    const MenuColors colors;
    const RECTL all{0, 0, layout.size.cx, layout.size.cy};
    Fill(paint.Ps(), Inset(all, kMenuBorder, kMenuBorder), colors.panel);
    Outline(paint.Ps(), all, colors.border, kMenuBorder);
    // Items and rectangles are matched by index, so both lengths bound the loop.
    for (std::size_t i = 0; i < data.items.size() && i < layout.items.size(); ++i) {
        if (!Intersects(layout.items[i], paint.Update())) continue;
        PaintItem(paint.Ps(), layout, data.items[i], layout.items[i], data.hilite == static_cast<int>(i), colors);
    }
}

}  // namespace pm::ctl
