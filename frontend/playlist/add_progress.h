// What the playlist window keeps track of while songs are added: whether rows wait for the
// worker, what to do once the first song is in, and which folders to remember. All of it
// lives on the user-interface thread; the worker tells the window through posted messages.
#pragma once

#include <cstdint>
#include <memory>

#include "core/song_info.h"
#include "pm/types.h"
#include "text/text.h"

struct FoundNames;
struct PlaylistRow;

// What happens once the first added song has its information.
enum PendingStartAction : std::int16_t {
    NothingPending = 0,
    PlayListWhenFilled = 1,     // play the list (the play-list command)
    RebuildListWhenFilled = 2,  // take the played list from the rows, without starting
};
inline std::int16_t PendingStart = NothingPending;

// The add command asks to keep the folders of the first song and the first playlist file that
// the worker finds, as the SongDirectory and PlaylistDirectory settings.
inline bool RememberSongDir = false;
inline bool RememberListDir = false;

// Rows wait for the worker: set when a row is queued, cleared once the worker's last message
// has been handled. The window's guards look at this, not at the queue: the queue runs empty
// while the window still has the last row's information to take.
inline bool RowsWaiting = false;

// A row's information arrived: the row shows it, and the first song's folder is remembered
// when asked. Returns the playlist window's command that PendingStart asks for now (0 for
// none), and PendingStart is done.
USHORT TakeSongInfo(PlaylistRow& row, std::unique_ptr<SongInfo> info);

// A playlist file or a folder was expanded: the first playlist file's folder is remembered
// when asked.
void TakeFoundNames(const FoundNames& found);

// The window goes while rows still wait (at shutdown): their requests are dropped, a worker
// waiting for the window is released, and nothing waits any more. The worker's messages to
// the window that is gone come to nothing.
void AbandonAdding();

// The worker ran out of requests after removing the given number from the queue. When that is
// every request queued so far, all of the worker's messages have been handled and adding is
// over: no rows wait, PendingStart and both flags are cleared, and the result is true. A
// message that rows queued meanwhile have overtaken changes nothing.
bool FinishAdding(std::uint32_t requestsRemoved);
