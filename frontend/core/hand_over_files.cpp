#include <string_view>

#include "core/arguments.h"
#include "playlist/identify_file.h"
#include "playlist/playlist.h"

void HandOverFiles(FileList files) {
    // One name that is a song, or nothing usable at all (PlaySingle reports it), plays at once.
    if (files.size() == 1 && files.front().View().find('*') == std::string_view::npos) {
        const FileKind kind = IdentifyFile(files.front(), false).Kind;
        if (kind == FileSong || kind == FileUnusable) {
            PlaySingle(files.front(), false);
            return;
        }
    }
    // Playlist files, folders and several names replace the playlist window's list; until that
    // window is built they are dropped.
}
