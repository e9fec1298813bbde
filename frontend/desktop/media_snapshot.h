// What the desktop's media controls may know of the player: a copy that the user-interface
// thread publishes, so that the bus thread never reads the player's own records.
#pragma once

#include <cstdint>
#include <string>

enum class PlaybackStatus { Stopped, Playing, Paused };

struct MediaSnapshot {
    PlaybackStatus Status = PlaybackStatus::Stopped;
    bool Loop = false;
    bool Shuffle = false;
    bool FromPlaylist = false;  // a list is playing, so next and previous walk it
    bool CanPlay = false;       // a song or a list is there to play
    std::int16_t VolumeStep = 0;  // 0..kVolumeSteps
    std::uint32_t TrackNumber = 0;  // changes with every song the window shows
    std::string Path;               // the current song's file, empty when none
    std::string Title;
    std::string Artist;
    std::string Album;
    std::string Genre;
    std::int64_t LengthMicroseconds = 0;  // 0 when not known
    std::int64_t PositionMicroseconds = 0;

    bool operator==(const MediaSnapshot&) const = default;
};
