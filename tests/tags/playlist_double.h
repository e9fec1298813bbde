// Stands in for the playlist's ApplySongInfo: records what WriteTag hands over.
#pragma once

#include <string>
#include <vector>

struct AppliedSongInfo {
    std::string fileName;
    std::string title;  // of the record as handed over
};

inline std::vector<AppliedSongInfo> AppliedSongInfos;
