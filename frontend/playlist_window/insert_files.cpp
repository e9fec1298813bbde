#include "playlist_window/insert_files.h"

#include <algorithm>
#include <memory>

#include "playlist/add_progress.h"
#include "playlist/add_queue.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"

namespace {

// Where the new rows go: behind afterRow when another row follows it, else at the end (null).
PlaylistRow* InsertionPoint(PlaylistRow* afterRow) {
    return afterRow && NextRow(afterRow) ? afterRow : nullptr;
}

void QueueRow(PlaylistRow& row, HWND client) {
    if (!RowsWaiting) {
        ToggleTagColumns();
        RowsWaiting = true;
    }
    auto request = std::make_unique<AddRequest>();
    request->Row = &row;
    request->FileName = HeapText::Copy(row.Path.View());
    request->Window = client;
    AddQueue.Append(std::move(request));
}

}  // namespace

void InsertFiles(PlaylistRow* afterRow, FileList list) {
    PlaylistWindow& window = ThePlaylistWindow;
    std::erase_if(list, [](const HeapText& name) { return name.View().empty(); });
    PlaylistRow* after = InsertionPoint(afterRow);
    PlaylistRow* row = AllocateRows(static_cast<ULONG>(list.size()));
    for (const HeapText& name : list) {
        if (!row) break;
        PlaylistRow* const next = static_cast<PlaylistRow*>(row->preccNextRecord);
        FillRow(*row, nullptr, name);
        // The worker's messages about the row are handled only after this returns.
        QueueRow(*row, window.PlaylistClient);
        InsertRowAfter(row, after);
        if (after) after = row;
        window.ListModified = true;
        row = next;
    }
    InvalidateRows(true);
    RefreshTitle();
}
