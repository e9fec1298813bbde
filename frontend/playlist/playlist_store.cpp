// The snapshot's entries and the order: everything that takes the lock.
#include <algorithm>

#include "core/player_state.h"
#include "playlist/play_order.h"
#include "playlist/playlist_internal.h"

namespace {

// Guarded by PlaylistLock: the count the order was last built for.
std::int32_t orderedCount = 0;

std::int32_t CountLocked() {
    const auto firstEmpty = std::find(Playlist.begin(), Playlist.end(), nullptr);
    return static_cast<std::int32_t>(firstEmpty - Playlist.begin());
}

void BuildLocked(bool random) {
    orderedCount = CountLocked();
    FillPlayOrder(PlayOrder, orderedCount, random);
}

// The count is checked rather than told: whatever changed the entries, the order and the
// cursor follow.
void KeepValidLocked(PlayerState& state) {
    const std::int32_t count = CountLocked();
    if (count != orderedCount) BuildLocked(state.RandomOrder);
    if (count == 0) {
        state.FromPlaylist = false;
        state.OrderPos = 0;
    } else {
        state.OrderPos = std::clamp(state.OrderPos, 1, count);
    }
}

// Slot at position n of the order, 0 when the position or the slot holds no song.
std::int32_t SlotAtLocked(std::int32_t position) {
    const std::int32_t count = CountLocked();
    if (position < 1 || position > count) return 0;
    const std::int32_t slot = PlayOrder[static_cast<std::size_t>(position) - 1];
    return slot >= 1 && slot <= count ? slot : 0;
}

}  // namespace

std::int32_t CountSongs() {
    std::lock_guard lock(PlaylistLock);
    return CountLocked();
}

void ClearPlaylist() {
    std::lock_guard lock(PlaylistLock);
    for (std::unique_ptr<SongEntry>& entry : Playlist) entry = nullptr;
}

void BuildPlayOrder() {
    const bool random = ThePlayerState->RandomOrder;
    std::lock_guard lock(PlaylistLock);
    BuildLocked(random);
}

void KeepPlayOrderValid() {
    PlayerState& state = *ThePlayerState;
    std::lock_guard lock(PlaylistLock);
    KeepValidLocked(state);
}

SongNumbers ShownSongNumbers() {
    PlayerState& state = *ThePlayerState;
    std::lock_guard lock(PlaylistLock);
    KeepValidLocked(state);
    if (!state.FromPlaylist) return {};
    const std::int32_t count = CountLocked();
    return {SlotAtLocked(state.OrderPos), state.RandomOrder ? count - state.OrderPos : count};
}

void StoreSnapshot(std::vector<std::unique_ptr<SongEntry>> entries) {
    std::lock_guard lock(PlaylistLock);
    std::size_t slot = 0;
    for (std::unique_ptr<SongEntry>& entry : entries) {
        if (slot == Playlist.size()) break;
        Playlist[slot++] = std::move(entry);
    }
    std::fill(Playlist.begin() + static_cast<std::ptrdiff_t>(slot), Playlist.end(), nullptr);
}

// Called by the worker for every file it has read, and by WriteTag. File names are compared
// exactly: the file system tells letter cases apart.
void ApplySongInfo(TextRef fileName, const SongInfo* info) {
    std::lock_guard lock(PlaylistLock);
    std::int32_t count = CountLocked();
    for (std::int32_t i = 0; i < count;) {
        std::unique_ptr<SongEntry>& entry = Playlist[static_cast<std::size_t>(i)];
        if (entry->FileName.View() != fileName.View()) {
            ++i;
        } else if (info != nullptr) {
            CopySongInfo(info, entry->Info);
            ++i;
        } else {
            // The file cannot be read: the entry goes, the ones behind move down, and the one
            // that moved into this slot is examined next.
            const auto slot = Playlist.begin() + i;
            std::move(slot + 1, Playlist.begin() + count, slot);
            Playlist[static_cast<std::size_t>(count) - 1] = nullptr;
            --count;
        }
    }
}

namespace play_model {

SongEntry CopyOfEntryAt(std::int32_t position) {
    SongEntry copy;
    std::lock_guard lock(PlaylistLock);
    const std::int32_t slot = SlotAtLocked(position);
    if (slot == 0) return copy;
    const SongEntry& entry = *Playlist[static_cast<std::size_t>(slot) - 1];
    copy.FileName = HeapText::Copy(entry.FileName.View());
    CopySongInfo(entry.Info.get(), copy.Info);
    return copy;
}

}  // namespace play_model
