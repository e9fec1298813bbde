/*
 * Turns the window's rows into a playlist file. A proposed name goes through the file prompt, gets
 * its extension and passes the overwrite question before the rows' paths are gathered and written.
 * Leaving the prompt or declining to overwrite ends the command before the window's state is
 * touched. That state lives in ThePlaylistWindow, the folder in TheSettings.
 */
#include "playlist/save_playlist.h"

#include <string_view>
#include <vector>

#include "core/directories.h"
#include "core/error_box.h"
#include "core/private_messages.h"
#include "playlist/file_prompts.h"
#include "playlist/playlist_file_format.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist/rows_in_order.h"
#include "pm/dos.h"
#include "pm/msgbox.h"
#include "settings/settings.h"

namespace {

HeapText ProposedName() {
    const PlaylistWindow& window = ThePlaylistWindow;
    // The two parts are joined without a separator, so the setting must end with one.
    // "Playlist.mpl" has no folder and therefore gets the setting's.
    if (DirectoryOf(window.ListName).IsNull() && !TheSettings->PlaylistDirectory.View().empty())
        return TextJoin({TheSettings->PlaylistDirectory, window.ListName});
    return HeapText::Copy(window.ListName.View());
}

bool FileExists(const HeapText& name) {
    HFILE file = NULLHANDLE;
    ULONG action = 0;
    // FAIL_IF_NEW keeps this probe from creating the file it looks for.
    if (DosOpen(name.CStr(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE) != NO_ERROR)
        return false;
    DosClose(file);
    return true;
}

bool MayOverwrite(const HeapText& name) {
    if (!FileExists(name)) return true;
    const HeapText question = TextJoin({name, " already exists. Overwrite?"});
    return WinMessageBox(HWND_DESKTOP, ThePlaylistWindow.PlaylistContainer, question.CStr(), "Playlist already exists!", 0,
                         MB_YESNO | MB_QUERY | MB_MOVEABLE) == MBID_YES;
}

// The paths of the rows that are part of the list, in the window's order.
std::vector<std::string_view> ListedPaths() {
    // The views point into the rows' Path texts, so they hold only while the rows stay; the one
    // caller uses them at once.
    std::vector<std::string_view> paths;
    for (const PlaylistRow* row : RowsInItemOrder(ThePlaylistWindow.PlaylistContainer)) {
        if (!row->FileNameText.View().empty()) paths.push_back(row->Path.View());
    }
    return paths;
}

}  // namespace

HeapText PlaylistSaveName(TextRef chosen) {
    // Only the file's own name counts: folders on this system often have dots in their names.
    const ShortText name = FileNameOf(chosen);
    if (name.View().find_first_of(".\"") != std::string_view::npos) return HeapText::Copy(chosen.View());
    return TextJoin({chosen, ".mpl"});
}

void SavePlaylistAs() {
    PlaylistWindow& window = ThePlaylistWindow;
    HeapText chosen = ProposedName();
    if (!AskFileName(window.PlaylistContainer, chosen, "Save playlist as:", nullptr, false)) return;
    // The extension comes first, so that the overwrite question is about the file really written:
    // "old.lists/mix" becomes "old.lists/mix.mpl".
    HeapText name = PlaylistSaveName(chosen);
    if (!MayOverwrite(name)) return;
    window.ListName = HeapText::Copy(name.View());
    if (!WritePlaylistFile(name, ListedPaths())) {
        ShowError("Could not write playlist file");
        return;
    }
    window.ListModified = false;
    TheSettings->PlaylistDirectory = DirectoryOf(name);
    WinSendMsg(window.PlaylistClient, PLM_REFRESHTITLE, nullptr, nullptr);
}
