// Records what WriteTag tells its tag-written handler, in place of the playlist.
#pragma once

#include <string>
#include <vector>

#include "core/song_info.h"
#include "tags/write_tag.h"

struct AppliedSongInfo {
    std::string fileName;
    std::string title;  // of the record as handed over
};

inline std::vector<AppliedSongInfo> AppliedSongInfos;

// Clears the record and makes the recorder the handler.
inline void RecordWrittenTags() {
    AppliedSongInfos.clear();
    SetTagWrittenHandler([](TextRef fileName, const SongInfo* info) {
        AppliedSongInfos.push_back({std::string(fileName.View()),
                                    info && info->Tag ? std::string(info->Tag->Title.View()) : std::string()});
    });
}
