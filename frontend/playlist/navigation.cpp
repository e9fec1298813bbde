// The navigation rules: next, previous, the end of a song, rewinding and a new random order.
#include "core/engine_link.h"
#include "core/player_state.h"
#include "core/private_messages.h"
#include "playlist/playlist_internal.h"

using namespace play_model;

namespace {

// Within this many seconds of its start, Previous goes back a song instead of restarting it.
constexpr std::int32_t kRestartAfterSeconds = 4;

}  // namespace

void NextSong() {
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (!state.FromPlaylist) return;
    if (state.OrderPos >= CountSongs()) {
        // Wrapping keeps the order: no new shuffle.
        if (!state.LoopSong) return;
        state.OrderPos = 0;
    }
    ++state.OrderPos;
    GoToOrderPos(false, false);
}

void PreviousSong() {
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (!state.FromPlaylist) {
        // A single song starts again.
        if (!state.Playing) return;
        state.PendingFile = &state.CurrentFile;
        SendEngineOrder(msgStop, nullptr);
        return;
    }
    const std::int32_t count = CountSongs();
    if (state.Playing && state.ShownTime >= kRestartAfterSeconds) {
        // The song that plays starts again.
    } else if (state.OrderPos > 1) {
        --state.OrderPos;
    } else if (state.LoopSong) {
        state.OrderPos = count;
    } else if (!state.Playing) {
        return;  // stopped at the first song: nothing to go back to
    }
    GoToOrderPos(false, false);
}

bool AdvanceAtSongEnd(std::int32_t songsUnplayedInARow) {
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (!state.FromPlaylist) return false;
    const std::int32_t count = CountSongs();
    // At the last position, as many songs unplayed in a row as the list holds are a whole pass
    // in which nothing played: the list is not started over.
    if (state.OrderPos >= count && state.LoopSong && songsUnplayedInARow < count) {
        // Wrapping at the end of a song draws a new random order.
        state.OrderPos = 0;
        BuildPlayOrder();
    }
    if (state.OrderPos >= count) return false;
    ++state.OrderPos;
    const SongEntry entry = CopyOfEntryAt(state.OrderPos);
    if (entry.FileName.IsNull()) return false;  // the worker emptied the list meanwhile
    state.CurrentInfo = InfoForEntry(entry);
    SendPlayOrder(entry.FileName);
    SendToMainWindow(MWM_SHOWSONG, MPFROMP(entry.FileName.Get()));
    return true;
}

void RewindPlaylist() {
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (!state.FromPlaylist || state.OrderPos == 1) return;
    state.OrderPos = 1;
    const SongEntry entry = CopyOfEntryAt(state.OrderPos);
    if (entry.FileName.IsNull()) return;
    // An entry whose information the worker has not read yet is read here, as when it plays.
    state.CurrentInfo = InfoForEntry(entry);
    SendToMainWindow(MWM_SHOWSONG, MPFROMP(entry.FileName.Get()));
}

void RestartInNewOrder() {
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (!state.FromPlaylist) return;
    state.OrderPos = 1;
    BuildPlayOrder();
    GoToOrderPos(false, false);
}
