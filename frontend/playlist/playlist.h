// The played snapshot of the user's list and its play order: up to 4000 songs that navigation
// walks, and the notion of the current song (made current, played alone, or taken from the
// cursor OrderPos of PlayerState).
//
// Everything here runs on the user-interface thread except ApplySongInfo, which the background
// worker calls as well.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/song_info.h"
#include "text/text.h"

// One song of the snapshot.
struct SongEntry {
    HeapText FileName;               // the full path the player is given
    std::unique_ptr<SongInfo> Info;  // a deep copy of the row's information; null when it had none
};

inline constexpr std::int32_t kMaxSongs = 4000;

// Slot n (1..4000) at [n - 1]. The occupied slots are always 1..CountSongs(), without gaps; a
// slot number is what the rest of the program calls a song's number in the list.
using PlaylistSlots = std::array<std::unique_ptr<SongEntry>, kMaxSongs>;
inline PlaylistSlots Playlist;

// Position n (1..4000) at [n - 1] holds a slot number. After BuildPlayOrder positions 1..n hold
// each slot number 1..n once; the positions behind n are not looked at.
inline std::array<std::int32_t, kMaxSongs> PlayOrder{};

// Serializes every reader and writer of Playlist and PlayOrder: the user-interface thread and
// the background worker. It is never held across an engine order, a sent message or a message
// box, since those run nested message loops whose handlers may take it again.
inline std::mutex PlaylistLock;

// ---- The snapshot --------------------------------------------------------------------------

std::int32_t CountSongs();

// Frees every entry; all slots become empty.
void ClearPlaylist();

// Fills PlayOrder for the current count: 1..n in turn, or a fresh random permutation when
// RandomOrder is on.
void BuildPlayOrder();

// After the worker removed entries, or a rebuild left the list empty, the order is built anew
// for the new count, OrderPos is limited to it and FromPlaylist is turned off for an empty
// list, so that no step reads an empty slot. Every routine below that uses the order calls it
// first; so does the main window before it shows the numbers.
void KeepPlayOrderValid();

// The song number and count the main window shows: the slot number at OrderPos and the count,
// or the songs still to come in random order; both -1 when the song is not from the list.
struct SongNumbers {
    std::int32_t Number = -1;
    std::int32_t Count = -1;
};
SongNumbers ShownSongNumbers();

// Replaces the snapshot by these entries (at most kMaxSongs), in slots 1..n in their order.
void StoreSnapshot(std::vector<std::unique_ptr<SongEntry>> entries);

// Gives every entry of that file a copy of info, under the playlist's own lock: after a tag
// was written, and for each song the worker has read.
void ApplySongInfo(TextRef fileName, const SongInfo* info);

// ---- The current song ----------------------------------------------------------------------

// Makes the file current: reads its information unless the caller hands it over in knownInfo
// (false, with "Could not read MP3 song." shown and nothing changed, when it cannot be read), stops what plays without advancing, and with
// announce shows the song. rememberDirectory stores its folder as the SongDirectory setting.
bool SelectSong(TextRef fileName, bool rememberDirectory, bool announce, bool fromPlaylist,
                std::unique_ptr<SongInfo> knownInfo = nullptr);

// Plays a file outside the list: while something plays it switches to it, otherwise it makes
// it current and, with the Autoplay setting, starts it. knownInfo: the file's information with
// its tag when the caller has read it already.
void PlaySingle(TextRef fileName, bool rememberDirectory, std::unique_ptr<SongInfo> knownInfo = nullptr);

// Makes the song at OrderPos current. While a song plays or is paused (and start is not set)
// the switch goes through the stop report; otherwise the main window shows it (with its title
// when announce is set) and with start it is played.
void GoToOrderPos(bool announce, bool start);

// Starts the snapshot just taken at the first song of a new order: that song is made current
// (shown, not started), or, while something plays or is paused, switched to through the stop
// report. Nothing changes when the snapshot is empty; false then.
bool PlayFromSnapshot();

// ---- Navigation ----------------------------------------------------------------------------

// Next song (command 205): only for a song from the list; at the end only with LoopSong on,
// wrapping in the same order.
void NextSong();

// Previous song (command 206): after 4 or more seconds of play the song starts again; at the
// first song the cursor wraps only with LoopSong on. A single song restarts while it plays.
void PreviousSong();

// The end-of-song rule of the stop report: the next song in the order starts, wrapping (with
// a new order) when LoopSong is on. songsUnplayedInARow counts the songs in a row, the one that
// ended included, that stopped before the player reported any time: when they make a whole
// pass of the list, it does not wrap, since a list that cannot be played would go round at
// once, forever. False when nothing advanced.
bool AdvanceAtSongEnd(std::int32_t songsUnplayedInARow);

// Stop while stopped: the list is rewound to its first position and that song shown.
void RewindPlaylist();

// After RandomOrder changed: the list starts again at the first song of a new order.
void RestartInNewOrder();
