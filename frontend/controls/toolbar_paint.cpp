// Painting the bar and its buttons: a raised or pressed frame of one-pel lines around each
// button's picture, which moves one pel right and down when pressed.
#include <initializer_list>

#include "controls/toolbar_internal.h"
#include "pm/gpi.h"

namespace toolbar {
namespace {

// A line through the points in the colour, each point included.
void Lines(HPS ps, LONG colour, std::initializer_list<POINTL> points) {
    // The list needs at least one point, since the first is read without a check.
    GpiSetColor(ps, colour);
    auto point = points.begin();
    GpiMove(ps, &*point);
    for (++point; point != points.end(); ++point) GpiLine(ps, &*point);
}

// Switches the presentation space from colour indices to RGB values, which the line colours of
// ToolBarState are. Needed for each space obtained, before anything is drawn in it.
void UseRgb(HPS ps) { GpiCreateLogColorTable(ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr); }

// Frame and picture together cover the whole w + 3 by h + 3 area in both visible states, so a
// button can be redrawn over its other state without clearing first. The order of the lines
// matters where they share corners: the later colour wins, dark for a raised button and light for
// a pressed one.
void DrawButton(HPS ps, const ToolBarState& s, const ToolButton& b) {
    const LONG x = b.X, y = b.Y, w = s.ButtonWidth, h = s.ButtonHeight;
    POINTL picture{};
    switch (b.State) {
    case ButtonState::Hidden: return;
    case ButtonState::Up:
        Lines(ps, s.LightColor, {{x, y}, {x, y + h + 2}, {x + w + 2, y + h + 2}});
        Lines(ps, s.DarkColor, {{x, y}, {x + w + 2, y}, {x + w + 2, y + h + 2}});
        Lines(ps, s.ShadowColor, {{x + 1, y + 1}, {x + w + 1, y + 1}, {x + w + 1, y + h + 1}});
        // With x = 0, y = 4 and a 21-pel picture, the raised picture starts at (1, 6) and the
        // pressed one at (2, 5); each fits exactly inside its frame lines.
        picture = {x + 1, y + 2};
        break;
    case ButtonState::Pressed:
        Lines(ps, s.ShadowColor, {{x, y}, {x, y + h + 2}, {x + w + 2, y + h + 2}});
        Lines(ps, s.DarkColor, {{x + 1, y + 1}, {x + 1, y + h + 1}, {x + w + 1, y + h + 1}});
        Lines(ps, s.LightColor, {{x, y}, {x + w + 2, y}, {x + w + 2, y + h + 2}});
        picture = {x + 2, y + 1};
        break;
    }
    if (b.Bitmap != NULLHANDLE) {
        WinDrawBitmap(ps, b.Bitmap, nullptr, &picture, 0, 0, DBM_NORMAL);
    } else {
        // A button whose picture failed to load shows the bar's face, not a stale picture.
        const RECTL face{picture.x, picture.y, picture.x + w, picture.y + h};
        WinFillRect(ps, &face, s.Background);
    }
}

void DrawEdges(HPS ps, const ToolBarState& s) {
    const LONG l = s.WindowRect.xLeft, b = s.WindowRect.yBottom;
    // The right and top edges of the rectangle lie just outside the window: a width of 100 makes
    // 99 the last column.
    const LONG r = s.WindowRect.xRight - 1, t = s.WindowRect.yTop - 1;
    // The inner limits keep the right shadow line off the top light line, and the left light line
    // off the lowest dark line.
    const LONG innerTop = (s.Style & TBS_TOPLINE) ? t - 1 : t;
    const LONG innerBottom = (s.Style & TBS_BOTTOMLINE) ? b + 1 : b;
    if (s.Style & TBS_BOTTOMLINE) {
        Lines(ps, s.DarkColor, {{l, b}, {r, b}});
        Lines(ps, s.ShadowColor, {{l, b + 1}, {r, b + 1}});
    }
    if (s.Style & TBS_TOPLINE) Lines(ps, s.LightColor, {{l, t}, {r, t}});
    if (s.Style & TBS_RIGHTLINE) {
        Lines(ps, s.DarkColor, {{r, t}, {r, b}});
        Lines(ps, s.ShadowColor, {{r - 1, innerTop}, {r - 1, innerBottom}});
    }
    if (s.Style & TBS_LEFTLINE) Lines(ps, s.LightColor, {{l, t}, {l, innerBottom}});
}

}  // namespace

// The background goes first and the buttons last, since each step paints over the one before.
void PaintToolBar(HWND window, const ToolBarState& state) {
    const HPS ps = WinBeginPaint(window, NULLHANDLE, nullptr);
    if (ps == NULLHANDLE) return;
    UseRgb(ps);
    WinFillRect(ps, &state.WindowRect, state.Background);
    DrawEdges(ps, state);
    for (const ToolButton& item : state.Items) {
        if (item.Kind == ItemKind::Button) DrawButton(ps, state, item);
    }
    WinEndPaint(ps);
}

// Draws nothing for a hidden button, so removing one from view takes a repaint of the bar.
void DrawItemNow(HWND window, const ToolBarState& state, const ToolButton& button) {
    const HPS ps = WinGetPS(window);
    if (ps == NULLHANDLE) return;
    UseRgb(ps);
    DrawButton(ps, state, button);
    WinReleasePS(ps);
}

}  // namespace toolbar
