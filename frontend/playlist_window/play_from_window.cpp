/*
 * Turns the window's rows into the snapshot that playback uses. RebuildPlaylist copies the rows
 * into new entries, stores them in one go and passes on the list's name and modified mark;
 * PlayFromWindow then starts from that snapshot.
 */
#include "playlist_window/play_from_window.h"

#include <memory>
#include <vector>

#include "core/error_box.h"
#include "playlist/playlist.h"
#include "playlist/playlist_file.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"

void RebuildPlaylist(bool selectedOnly) {
    // Asked before the snapshot changes: the song that plays on meanwhile still finds its list.
    AskWriteChangedTags();
    std::vector<std::unique_ptr<SongEntry>> entries;
    bool tooMany = false;
    for (const PlaylistRow* row = selectedOnly ? FirstSelectedRow() : FirstRow(); row;
         row = selectedOnly ? NextSelectedRow(row) : NextRow(row)) {
        if (row->FileNameText.IsNull()) continue;
        // Tested before a row is added: exactly 4000 songs pass without a message, and a further
        // row with a file name sets tooMany.
        if (entries.size() == kMaxSongs) {
            tooMany = true;
            break;
        }
        auto entry = std::make_unique<SongEntry>();
        // Copies, so the entries outlive the rows when the window closes or rows are removed.
        entry->FileName = HeapText::Copy(row->Path.View());
        CopySongInfo(row->Info.get(), entry->Info);
        entries.push_back(std::move(entry));
    }
    StoreSnapshot(std::move(entries));
    if (tooMany) {
        ShowError("Sorry... Too many songs in playlist");
        return;
    }
    const PlaylistWindow& window = ThePlaylistWindow;
    PlaylistModified = window.ListModified;
    PlaylistFileName = HeapText::Copy(window.ListName.View());
    RefreshTitle();
}

void PlayFromWindow(bool selectedOnly) {
    RebuildPlaylist(selectedOnly);
    PlayFromSnapshot();
}
