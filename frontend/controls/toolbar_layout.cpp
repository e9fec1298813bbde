// Where the elements of the row stand, and which button lies under a point.
#include "controls/toolbar_internal.h"

namespace toolbar {

// Works from the top down, as y grows upwards: a bar 30 high with 21-pel buttons gives y = 30 - 26
// = 4, or 3 with a top line. Hidden buttons take no room and keep their old position.
void LayOut(ToolBarState& state) {
    LONG y = (state.WindowRect.yTop - state.WindowRect.yBottom) - (state.ButtonHeight + 5);
    if (state.Style & TBS_TOPLINE) --y;
    LONG x = (state.Style & TBS_LEFTLINE) ? 1 : 0;
    for (ToolButton& item : state.Items) {
        if (item.Kind == ItemKind::Separator) {
            item.X = x;
            item.Y = y;
            x += state.SeparatorWidth + 1;
        } else if (item.State != ButtonState::Hidden) {
            item.X = x;
            item.Y = y;
            x += state.ButtonWidth + 3;
        }
    }
}

// Both ends count: a 21-pel picture has a frame from X to X + 23. Hidden buttons are skipped
// because their coordinates may be stale.
ToolButton* HitTest(ToolBarState& state, POINTL point) {
    for (ToolButton& item : state.Items) {
        if (item.Kind != ItemKind::Button || item.State == ButtonState::Hidden) continue;
        if (item.X <= point.x && point.x <= item.X + state.ButtonWidth + 2 && item.Y <= point.y &&
            point.y <= item.Y + state.ButtonHeight + 2) {
            return &item;
        }
    }
    return nullptr;
}

// Finds hidden buttons too, otherwise they could not be shown again.
ToolButton* FindButton(ToolBarState& state, USHORT command) {
    for (ToolButton& item : state.Items) {
        if (item.Kind == ItemKind::Button && item.Command == command) return &item;
    }
    return nullptr;
}

}  // namespace toolbar
