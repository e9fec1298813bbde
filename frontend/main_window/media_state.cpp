/*
 * Gathers the player's flags, switches, volume and current song into one snapshot and hands it to
 * the desktop's media controls while their bus runs. The snapshot is filled in stages: without a
 * path it ends after the playback fields, without song information after the title, so later
 * fields keep their defaults. Tag texts come last.
 */
#include "main_window/media_state.h"

#include <algorithm>
#include <string>

#include "core/player_state.h"
#include "desktop/media_bus.h"
#include "settings/settings.h"
#include "tags/genres.h"
#include "tags/song_name.h"

namespace {

constexpr std::int64_t kMicroseconds = 1000000;

std::string TextOf(const HeapText& text) {
    return std::string(text.View());
}

// A new number for every song shown, so that the controls tell songs apart.
std::uint32_t TrackNumberOf(const std::string& path) {
    static std::string lastPath;
    static std::uint32_t number = 0;
    // Songs A, B, A get 1, 2, 3, while asking again during one song keeps its number. With no song
    // shown yet the empty path matches and the number stays 0.
    if (path != lastPath) {
        lastPath = path;
        ++number;
    }
    return number;
}

}  // namespace

MediaSnapshot CurrentMediaSnapshot() {
    const PlayerState& state = *ThePlayerState;
    MediaSnapshot now;
    now.Status = state.Playing  ? PlaybackStatus::Playing
                 : state.Paused ? PlaybackStatus::Paused
                                : PlaybackStatus::Stopped;
    now.Loop = state.LoopSong;
    now.Shuffle = state.RandomOrder;
    now.FromPlaylist = state.FromPlaylist;
    now.CanPlay = state.FromPlaylist || !state.CurrentFile.IsNull();
    if (TheSettings) now.VolumeStep = TheSettings->Volume;
    now.Path = TextOf(state.CurrentFile);
    now.TrackNumber = TrackNumberOf(now.Path);
    // The factor is 64-bit, so 3000 seconds, 3000000000 microseconds, does not overflow. A
    // negative time counts as 0.
    now.PositionMicroseconds = std::max<std::int32_t>(state.ShownTime, 0) * kMicroseconds;
    if (now.Path.empty()) return now;
    now.Title = TextOf(SongNameFromFile(state.CurrentFile));
    const SongInfo* info = state.CurrentInfo.get();
    if (info == nullptr) return now;
    now.LengthMicroseconds = std::int64_t{info->Seconds} * kMicroseconds;
    if (const TagInfo* tag = info->Tag.get()) {
        // An empty tag title leaves the name taken from the file.
        if (!tag->Title.View().empty()) now.Title = TextOf(tag->Title);
        now.Artist = TextOf(tag->Artist);
        now.Album = TextOf(tag->Album);
        if (tag->Genre >= 0 && static_cast<std::size_t>(tag->Genre) < kGenreCount) now.Genre = TextOf(GenreTable[tag->Genre]);
    }
    return now;
}

void PublishMediaState() {
    // The state is tested first because the snapshot dereferences it unchecked.
    if (ThePlayerState && MediaBusRunning()) PublishMediaSnapshot(CurrentMediaSnapshot());
}
