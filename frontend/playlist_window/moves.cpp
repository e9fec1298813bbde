#include "playlist_window/moves.h"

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

}  // namespace

int SelectionCountWith(const PlaylistRow* row) {
    int count = 0;
    bool among = false;
    for (const PlaylistRow* selected = FirstSelectedRow(); selected; selected = NextSelectedRow(selected)) {
        ++count;
        among = among || selected == row;
    }
    return among ? count : 0;
}

PlaylistRow* SelectedEnd(bool last) {
    PlaylistRow* end = FirstSelectedRow();
    if (!last) return end;
    for (PlaylistRow* next = end; next; next = NextSelectedRow(next)) end = next;
    return end;
}

void MoveRow(PlaylistRow* row, PlaylistRow* target, bool single) {
    if (!row || row == target || RowsWaiting) return;
    PlaylistRow* const moved = AllocateRows(1);
    if (!moved) return;
    FillRow(*moved, row->Info.get(), row->Path);
    if (!target) {
        InsertRowAfter(moved, nullptr);
    } else if (LiesBelow(row, target)) {
        InsertRowAfter(moved, target);
    } else if (PlaylistRow* const before = PreviousRow(target)) {
        InsertRowAfter(moved, before);
    } else {
        InsertRowFirst(moved);
    }
    PlaylistWindow& window = ThePlaylistWindow;
    if (TheTagEditor.CurrentRow == row) TheTagEditor.CurrentRow = moved;
    if (window.ContextRow == row) window.ContextRow = moved;
    RemoveRow(row, single);
    if (!single) return;
    if (!window.ListModified) {
        window.ListModified = true;
        RefreshTitle();
    }
    TellTagEditorOfNeighbours();
}

void MoveSelection(PlaylistRow* dragRow, PlaylistRow* target) {
    // A refused move would leave its row selected and be asked again forever.
    if (SelectionCountWith(target) != 0 || RowsWaiting) return;
    const bool down = LiesBelow(dragRow, target);
    // From the far end, so the rows keep their order next to the target.
    while (PlaylistRow* const row = SelectedEnd(down)) MoveRow(row, target, false);
    InvalidateRows(true);
}
