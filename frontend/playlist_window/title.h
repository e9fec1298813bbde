// The playlist window's title: the list's name, what is modified, the number of songs and
// their total play time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PlaylistTitleFacts {
    std::string_view ListName;
    bool ListModified = false;
    bool TagsModified = false;
    std::int32_t Count = 0;
    std::int32_t Hours = 0;  // the total play time, minutes and seconds below 60
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
};

// Playlist: "name" (list modified) - 12 songs in playlist (47:10)
std::string PlaylistTitleText(const PlaylistTitleFacts& facts);

// Adds a song's play time in seconds to the total, carrying whole minutes and hours so that
// both stay below 60. The title adds what each row's Time column shows: its song's seconds,
// nothing for a row without information ("n/a").
void AddPlayTime(std::int32_t seconds, PlaylistTitleFacts& total);
