#include <string_view>

#include "core/error_box.h"
#include "core/player_state.h"
#include "main_window/arguments.h"
#include "playlist/add_progress.h"
#include "playlist/identify_file.h"
#include "playlist/playlist.h"
#include "playlist/playlist_window_state.h"
#include "playlist/save_playlist.h"
#include "playlist_window/insert_files.h"
#include "playlist_window/playlist_window.h"
#include "pm/msgbox.h"
#include "settings/settings.h"

namespace {

// One name that is a song, or nothing usable at all (PlaySingle reports it), plays at once;
// the song's information read to know it is a song is the one it plays with. True when so.
bool PlayedAlone(FileList& files) {
    if (files.size() != 1 || files.front().View().find('*') != std::string_view::npos) return false;
    IdentifiedFile identified = IdentifyFile(files.front(), true);
    if (identified.Kind != FileSong && identified.Kind != FileUnusable) return false;
    PlaySingle(files.front(), false, std::move(identified.Info));
    return true;
}

// The window's list is emptied for the new one; a modified list is offered for saving first.
// False when the user cancelled, or the tag editor keeps its row.
bool ClearedForNewList() {
    const PlaylistWindow& window = ThePlaylistWindow;
    if (window.PlaylistClient == NULLHANDLE) {
        OpenPlaylistWindow(true, true);
        return true;
    }
    if (window.ListModified) {
        const ULONG answer = WinMessageBox(HWND_DESKTOP, ThePlayerState->ClientWindow, "Save?",
                                           "Current playlist is modified.", 0, MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE);
        if (answer != MBID_YES && answer != MBID_NO) return false;
        OpenPlaylistWindow(false, false);
        if (answer == MBID_YES) SavePlaylistAs();
    }
    if (!TagEditorLetsGo(nullptr)) return false;
    RemoveAllRows();
    return true;
}

}  // namespace

void HandOverFiles(FileList files) {
    if (PlayedAlone(files)) return;
    // The rows still waiting for the worker cannot go: the list in the window stays.
    if (RowsWaiting) {
        ShowError("Songs are still being added to the playlist. Try again once they are all in.");
        return;
    }
    if (!ClearedForNewList()) return;
    PlaylistWindow& window = ThePlaylistWindow;
    window.ContextRow = nullptr;
    window.ListName = HeapText::Copy(kNewListName);
    PendingStart = TheSettings->Autoplay ? PlayListWhenFilled : RebuildListWhenFilled;
    InsertFiles(nullptr, std::move(files));
    window.ListModified = false;
    RefreshTitle();
}
