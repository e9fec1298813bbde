#include "playlist_window/moves.h"

#include <algorithm>
#include <vector>

#include "playlist/add_progress.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"
#include "tag_editor/tag_editor.h"

namespace {

// Whether the target comes after the row in the list.
bool LiesBelow(const PlaylistRow* row, const PlaylistRow* target) {
    if (!target) return false;
    for (const PlaylistRow* next = NextRow(row); next; next = NextRow(next)) {
        if (next == target) return true;
    }
    return false;
}

// Where rows dragged from `from` onto the target go: after the row returned, or before all rows
// when it is null. Dragged down they land after the target, dragged up before it, dropped on
// no row at the end.
PlaylistRow* PlaceNextTo(const PlaylistRow* from, PlaylistRow* target) {
    if (!target) return LastRow();
    return LiesBelow(from, target) ? target : PreviousRow(target);
}

// Puts a new row made from the row's file information after `after` (first when null) and
// removes the row, so unwritten edits stay behind and the new row is unselected; whoever pointed
// at the row points at the new one. Returns the new row; null when the container has no record
// to spare, and the row stays.
PlaylistRow* Relocate(PlaylistRow* row, PlaylistRow* after, bool invalidate) {
    PlaylistRow* const moved = AllocateRows(1);
    if (!moved) return nullptr;
    FillRow(*moved, row->Info.get(), row->Path);
    if (after) {
        InsertRowAfter(moved, after);
    } else {
        InsertRowFirst(moved);
    }
    PlaylistWindow& window = ThePlaylistWindow;
    if (TheTagEditor.CurrentRow == row) TheTagEditor.CurrentRow = moved;
    if (window.ContextRow == row) window.ContextRow = moved;
    RemoveRow(row, invalidate);
    return moved;
}

}  // namespace

int SelectionCountWith(const PlaylistRow* row) {
    const std::vector<PlaylistRow*> selected = SelectedRows();
    return std::ranges::find(selected, row) != selected.end() ? static_cast<int>(selected.size()) : 0;
}

void MoveRow(PlaylistRow* row, PlaylistRow* target, bool single) {
    if (!row || row == target || RowsWaiting) return;
    if (!Relocate(row, PlaceNextTo(row, target), single) || !single) return;
    PlaylistWindow& window = ThePlaylistWindow;
    if (!window.ListModified) {
        window.ListModified = true;
        RefreshTitle();
    }
    TellTagEditorOfNeighbours();
}

void MoveSelection(PlaylistRow* dragRow, PlaylistRow* target) {
    if (RowsWaiting) return;
    const std::vector<PlaylistRow*> selected = SelectedRows();
    if (std::ranges::find(selected, target) != selected.end()) return;
    // One place for all, on the side of the target the dragged row came from; each row goes
    // after the one moved before it, so they keep their order there.
    PlaylistRow* after = PlaceNextTo(dragRow, target);
    for (PlaylistRow* const row : selected) {
        after = Relocate(row, after, false);
        if (!after) break;
    }
    InvalidateRows(true);
}
