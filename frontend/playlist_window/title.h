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

// Adds a Time column text ("03:05"; "n/a" adds nothing) to the total, carrying whole minutes
// and hours so that both stay below 60.
void AddTimeText(std::string_view timeText, PlaylistTitleFacts& total);
