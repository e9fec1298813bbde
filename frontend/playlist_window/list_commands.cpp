/*
 * Fills the list from files the user picks. Adding keeps the present rows and passes the names to
 * InsertFiles; loading checks the choice, empties the list and inserts the names read from the
 * file.
 */
#include "playlist_window/list_commands.h"

#include "core/directories.h"
#include "core/error_box.h"
#include "playlist/add_progress.h"
#include "playlist/file_prompts.h"
#include "playlist/identify_file.h"
#include "playlist/playlist_file_format.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/insert_files.h"
#include "playlist_window/playlist_window.h"
#include "settings/settings.h"

void AddSongsCommand() {
    PlaylistWindow& window = ThePlaylistWindow;
    FileList chosen;
    if (AskFileNames(window.PlaylistClient, TheSettings->SongDirectory, chosen,
                     "Select song(s), or playlist(s), to add to current playlist:",
                     "*.mp2; *.mp3; *.mpl; *mp2; *mp3; *mpl", true) == 0)
        return;
    RememberListDir = true;
    RememberSongDir = true;
    InsertFiles(window.ContextRow, std::move(chosen));
}

void LoadPlaylistCommand() {
    PlaylistWindow& window = ThePlaylistWindow;
    if (!TagEditorLetsGo(nullptr)) return;
    HeapText name = HeapText::Copy(TheSettings->PlaylistDirectory.View());
    if (!AskFileName(window.PlaylistContainer, name, "Select playlist to load:", "*.mpl; *mpl", true)) return;
    // The choice is checked before the rows are removed, so a wrong one leaves the old list as it
    // was.
    const FileKind kind = IdentifyFile(name, false).Kind;
    if (kind == FileFolder) return;
    if (kind != FilePlaylist) {
        ShowError("Could not identify the selected playlist file.");
        return;
    }
    TheSettings->PlaylistDirectory = DirectoryOf(name);
    // Changed tags are held in the rows that the next call removes.
    AskWriteChangedTags();
    RemoveAllRows();
    window.ListName = HeapText::Copy(name.View());
    window.ContextRow = nullptr;
    PlaylistReading reading = ReadPlaylistFile(name);
    for (const HeapText& problem : reading.Problems) ShowError(problem);
    if (TheSettings->Autoplay) PendingStart = PlayListWhenFilled;
    if (!reading.Names.empty()) InsertFiles(nullptr, std::move(reading.Names));
    // InsertFiles marks the list modified for each row it adds; these rows come from the file
    // itself, so the flag is cleared after it.
    window.ListModified = false;
    RefreshTitle();
}
