// The playlist window: a top-level frame whose client is covered by a container in details
// view, one row per song, nine columns (file name, time, bit rate and the six tag texts).
// Its state shared with the models lives in playlist/playlist_window_state.h.
#pragma once

#include "playlist/file_list.h"
#include "pm/win.h"

struct PlaylistRow;

// Registers the window class "ZephtunPlayList" (at start-up).
bool RegisterPlaylistWindowClass(HAB anchor);

// Opens the window (or brings it up when it exists) and gives it the focus. A new window
// shows the played snapshot, or nothing with openEmpty; minimized opens it minimized.
void OpenPlaylistWindow(bool minimized, bool openEmpty);

// Closes the window the normal way (WM_CLOSE: tags asked about, place saved); at shutdown.
void ClosePlaylistWindow();

// The title: list name, modified marks, song count and total time. Also sets RowCount and
// TagsModified.
void RefreshTitle();

// Flips the tag columns between editable and read-only (read-only while the worker may still
// fill rows).
void ToggleTagColumns();

// Frees every row and removes it from the container.
void RemoveAllRows();

// Asks, row by row, whether unwritten tag edits are to be written (Yes, No, Cancel).
void AskWriteChangedTags();

// Tells an open tag editor that rows were removed, moved or sorted.
void TellTagEditorOfNeighbours();

// Asks the tag editor to close when it shows the row (any row when row is null); false when
// it refused, and the caller drops its action.
bool TagEditorLetsGo(const PlaylistRow* row);
