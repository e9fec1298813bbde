#include <string_view>

#include "core/error_box.h"
#include "main_window/arguments.h"
#include "playlist/identify_file.h"
#include "playlist/playlist.h"

void HandOverFiles(FileList files) {
    // One name that is a song, or nothing usable at all (PlaySingle reports it), plays at once;
    // the song's information read to know it is a song is the one it plays with.
    if (files.size() == 1 && files.front().View().find('*') == std::string_view::npos) {
        IdentifiedFile identified = IdentifyFile(files.front(), true);
        if (identified.Kind == FileSong || identified.Kind == FileUnusable) {
            PlaySingle(files.front(), false, std::move(identified.Info));
            return;
        }
    }
    // Playlist files, folders, masks and several names make a list, which the playlist window
    // takes; without one the user learns why nothing plays.
    ShowError("Playlists, folders and several songs at once need the playlist window, which this "
              "version does not have yet. Open one song at a time.");
}
