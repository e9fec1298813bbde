/*
 * Logs each hand-over, with an empty title when record or tag is null.
 */
#include "playlist_double.h"

#include "tags/song_info.h"

void ApplySongInfo(TextRef fileName, const SongInfo* info) {
    AppliedSongInfos.push_back({std::string(fileName.View()),
                                info && info->Tag ? std::string(info->Tag->Title.View()) : std::string()});
}
