/*
 * Writes edited tag texts into the song files, at once on command or after asking about each
 * changed row. A row's Checksum stands for the texts last written; a differing TagChecksum means
 * there is something to write.
 */
#include "playlist_window/tag_writing.h"

#include <string>

#include "core/error_box.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"
#include "pm/msgbox.h"
#include "tags/write_tag.h"

namespace {

// Writes the row's texts into its file; on success they become the row's unmodified state.
bool WriteTagOf(PlaylistRow& row) {
    if (!WriteTag(row.Info, row.Path, row.Title, row.Artist, row.Album, row.Year, row.Comment, row.GenreNumber))
        return false;
    // Renewed after a successful write only; after a failure the old value keeps the row marked as
    // modified.
    row.Checksum = TagChecksum(row);
    return true;
}

// Yes, No or Cancel for one row with unwritten texts.
ULONG AskAboutRow(const PlaylistRow& row) {
    const std::string question = "Update ID3/Tag info for " + std::string(row.FileNameText.View()) + "?";
    return WinMessageBox(HWND_DESKTOP, ThePlaylistWindow.PlaylistContainer, question.c_str(), "Update ID3/Tag info?", 0,
                         MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE);
}

}  // namespace

void WriteRowTags(PlaylistRow* row) {
    // With a row given the loop runs once, otherwise it walks the list.
    for (PlaylistRow* each = row ? row : FirstRow(); each; each = row ? nullptr : NextRow(each)) {
        if (TagChecksum(*each) != each->Checksum && !WriteTagOf(*each))
            ShowError("Could not write tag info to MP3. File might be corrupted.");
    }
    RefreshTitle();
}

void AskWriteChangedTags() {
    for (PlaylistRow* row = FirstRow(); row; row = NextRow(row)) {
        if (!RowTagsModified(*row)) continue;
        const ULONG answer = AskAboutRow(*row);
        // Cancel ends the questions, not the caller's action: rows already written stay written
        // and the remaining edits stay unwritten.
        if (answer == MBID_CANCEL) return;
        if (answer == MBID_YES && !WriteTagOf(*row)) ShowError("Could not write ID3/Tag info to MP3.");
    }
}
