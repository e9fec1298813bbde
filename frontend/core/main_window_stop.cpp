// The step after the player's stop report: start the pending song, go on to the next song of
// the list, play a looped single song again, or end playback.
#include "core/engine_link.h"
#include "core/main_display.h"
#include "core/main_window.h"
#include "core/main_window_behaviour.h"
#include "core/player_state.h"
#include "core/shared_routines.h"
#include "playlist/playlist.h"
#include "tags/song_info.h"

namespace {

void PlayFile(const HeapText& file) { SendEngineOrder(msgPlay, const_cast<char*>(file.CStr())); }

// Playback is over: the buttons and flags go back to stopped.
void EndPlayback(HWND window) {
    PlayerState& state = *ThePlayerState;
    SetToolbarBitmap(200, 200);
    SetToolbarBitmap(201, 212);
    if (state.Paused) SetToolbarBitmap(202, 202);
    state.ShowPending = false;
    state.UserStop = false;
    state.Playing = false;
    state.Paused = false;
    state.Stopped = true;
    WinSendMsg(window, GUIM_TIME, MPFROMLONG(0), nullptr);
    if (state.AutoClose) WinPostMsg(window, WM_CLOSE, nullptr, nullptr);
}

void StartPendingSong(HWND window) {
    PlayerState& state = *ThePlayerState;
    const HeapText& file = *state.PendingFile;
    state.UserStop = false;
    state.CurrentInfo = std::make_unique<SongInfo>();
    if (!ReadSongInfo(file, *state.CurrentInfo, true)) {
        state.CurrentInfo = nullptr;
        // Nothing plays now: left pending, the file would be tried again at every stop.
        state.PendingFile = nullptr;
        ShowError("Could not read MP3 song.");
        EndPlayback(window);
        return;
    }
    if (state.ShowPending) {
        WinSendMsg(window, MWM_SHOWSONG, MPFROMP(file.CStr()), nullptr);
        state.ShowPending = false;
    }
    if (state.Paused) {
        SetToolbarBitmap(202, 202);
        SetToolbarBitmap(200, 210);
        state.Paused = false;
        state.Playing = true;
    }
    PlayFile(file);
    state.PendingFile = nullptr;
}

}  // namespace

void TakeStepAfterStop(HWND window) {
    PlayerState& state = *ThePlayerState;
    if (state.PendingFile != nullptr) {
        StartPendingSong(window);
        return;
    }
    // At the end of a song of the list the next one plays.
    if (state.FromPlaylist && state.Playing && !state.UserStop && AdvanceAtSongEnd()) return;
    if (state.LoopSong && !state.UserStop && !state.AutoClose) {
        PlayFile(state.CurrentFile);  // a single song plays again
        state.PendingFile = nullptr;
        return;
    }
    EndPlayback(window);
}
