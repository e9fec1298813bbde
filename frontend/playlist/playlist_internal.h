// The play model's parts, shared by its source files.
#pragma once

#include <cstdint>

#include "playlist/playlist.h"
#include "pm/types.h"

namespace play_model {

// A copy of the entry at position n of the order, taken under the lock; its FileName is null
// when the position holds no song.
SongEntry CopyOfEntryAt(std::int32_t position);

// The information the main window shows for an entry: a copy of the entry's, or read from
// its file when it has none; null when that cannot be read.
std::unique_ptr<SongInfo> InfoForEntry(const SongEntry& entry);

// The player's order with the name as its parameter.
void SendPlayOrder(const HeapText& fileName);

// Sends a message to the main client window.
void SendToMainWindow(ULONG message, MPARAM mp1);

}  // namespace play_model
