/*
 * Carries out the window's commands: OnPlaylistCommand hands key forms to RunKeyForm and picks a
 * handler for the rest by id. Row commands act on ThePlaylistWindow.ContextRow, which must be set
 * beforehand, and do nothing when it is null; playing and removing widen to the selection when
 * that row is one of several selected. Commands that remove rows first ask the tag editor to let
 * go, and clear ContextRow afterwards so that it does not point to a row that is gone.
 */
#include "playlist_window/commands.h"

#include "core/player_state.h"
#include "host/resource_ids.h"
#include "playlist/add_progress.h"
#include "playlist/playlist.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist/save_playlist.h"
#include "playlist_window/list_commands.h"
#include "playlist_window/menus.h"
#include "playlist_window/play_from_window.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"
#include "playlist_window/sorting.h"
#include "playlist_window/tag_writing.h"
#include "pm/container.h"
#include "tag_editor/tag_editor.h"

namespace {


// Starts what the window made current, unless a song plays or is paused: then the stop
// report starts it.
void PlayUnlessBusy() {
    const PlayerState& state = *ThePlayerState;
    if (!state.Playing && !state.Paused) WinSendMsg(state.ClientWindow, WM_COMMAND, MPFROMSHORT(CMD_PLAY), nullptr);
}

void PlayRow() {
    PlaylistRow* row = ThePlaylistWindow.ContextRow;
    if (!row) return;
    if (InSelectionOfSeveral(row)) {
        // The selection has to become current first, since PlayUnlessBusy starts whatever is
        // current.
        PlayFromWindow(true);
        PlayUnlessBusy();
    } else {
        PlaySingle(row->Path, false);
    }
}

// A row the worker has still to fill: it must stay while its request is queued.
bool Waiting(const PlaylistRow& row) {
    // A queued AddRequest holds a pointer to its row. Missing information alone is not enough:
    // once nothing waits, a row without it may go.
    return !row.Info && RowsWaiting;
}

// Removes the selected rows; false when none could go.
bool RemoveSelection() {
    bool removed = false;
    for (PlaylistRow* row = FirstSelectedRow(); row;) {
        if (Waiting(*row)) {
            row = NextSelectedRow(row);
            continue;
        }
        // A refusal ends the loop, but rows removed before it stay removed and still count as a
        // change.
        if (!TagEditorLetsGo(row)) break;
        // The successor is looked up while the row is still in the container.
        PlaylistRow* const next = NextSelectedRow(row);
        RemoveRow(row, false);
        removed = true;
        row = next;
    }
    InvalidateRows(false);
    return removed;
}

void RemoveRows() {
    PlaylistWindow& window = ThePlaylistWindow;
    PlaylistRow* const row = window.ContextRow;
    if (!row) return;
    bool removed = false;
    if (InSelectionOfSeveral(row)) {
        removed = RemoveSelection();
    } else if (TagEditorLetsGo(row)) {
        RemoveRow(row, true);
        removed = true;
    }
    if (!removed) return;
    window.ContextRow = nullptr;
    window.ListModified = true;
    RefreshTitle();
    TellTagEditorOfNeighbours();
}

void NewList() {
    // Queued requests point at rows, so the list is not emptied while some wait.
    if (RowsWaiting || !TagEditorLetsGo(nullptr)) return;
    // Must come before RemoveAllRows, because the changed tags are held in the rows.
    AskWriteChangedTags();
    RemoveAllRows();
    PlaylistWindow& window = ThePlaylistWindow;
    window.ContextRow = nullptr;
    window.ListModified = false;
    window.ListName = HeapText::Copy(kNewListName);
    RefreshTitle();
}

// The context menu key: the menu opens as for a click on the first selected row.
void ContextMenuKey() {
    const PlaylistWindow& window = ThePlaylistWindow;
    // Without a selection the row is null, as in the container's own message for a click on empty
    // space.
    WinSendMsg(window.PlaylistClient, WM_CONTROL, MPFROM2SHORT(kPlaylistContainerId, CN_CONTEXTMENU),
               MPFROMP(FirstSelectedRow()));
}

}  // namespace

void OnPlaylistCommand(USHORT command) {
    PlaylistWindow& window = ThePlaylistWindow;
    if (command >= kFirstKeyForm && command <= kLastKeyForm) {
        RunKeyForm(command);
        return;
    }
    switch (command) {
    case CMD_LIST_REBUILD: PlayFromWindow(false); break;
    case CMD_LIST_PLAY_SONG: PlayRow(); break;
    case CMD_LIST_REMOVE: RemoveRows(); break;
    case CMD_LIST_PLAY_LIST:
        PlayFromWindow(false);
        PlayUnlessBusy();
        break;
    case CMD_LIST_ADD_SONGS: AddSongsCommand(); break;
    case CMD_LIST_NEW: NewList(); break;
    case CMD_LIST_LOAD: LoadPlaylistCommand(); break;
    case CMD_LIST_SAVE_AS: SavePlaylistAs(); break;
    // Runs until the editor closes; the window may be gone by then.
    case CMD_LIST_TAG_EDITOR:
        if (window.ContextRow) OpenTagEditor(window.ContextRow);
        break;
    case CMD_LIST_WRITE_TAG:
        if (window.ContextRow) WriteRowTags(window.ContextRow);
        break;
    case CMD_LIST_WRITE_ALL_TAGS: WriteRowTags(nullptr); break;
    case CMD_LIST_CONTEXT_MENU: ContextMenuKey(); break;
    case CMD_LIST_SORT_DESCENDING: ToggleSortDescending(); break;
    default:
        // The sort ids must stay one unbroken range; an id outside it is ignored.
        if (command >= CMD_LIST_SORT_BY_FILE_NAME && command <= CMD_LIST_SORT_BY_COMMENT) SortRows(command);
        break;
    }
}
