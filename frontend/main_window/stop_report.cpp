// The step after the player's stop report: start the pending song, go on to the next song of
// the list (not round again when no song of a whole pass played), play a looped single song
// again (when it played at all), or end playback.
#include "main_window/stop_report.h"

#include <cstdint>

#include "core/debug_log.h"
#include "core/engine_link.h"
#include "core/error_box.h"
#include "core/player_state.h"
#include "core/private_messages.h"
#include "core/song_info.h"
#include "main_window/display.h"
#include "main_window/main_window.h"
#include "playlist/playlist.h"
#include "tags/read_song_info.h"

namespace {

// Whether the player reported a time for the song since it was shown or since the last stop
// report. A song that stops before any time came never played (it could not be opened, or there
// is no audio output): the loop rules leave it, or it would fail again at once, forever.
bool songTimeReported = false;
// The songs in a row that stopped without having played, counted from the song that playback
// or the user's last switch started. The list does not start over when they make a whole pass.
std::int32_t songsUnplayedInARow = 0;

void PlayFile(const HeapText& file) { SendEngineOrder(msgPlay, const_cast<char*>(file.CStr())); }

// Playback is over: the buttons and flags go back to stopped.
void EndPlayback(HWND window) {
    PlayerState& state = *ThePlayerState;
    const PlaybackPictures shown = PlaybackPicturesNow();
    state.ShowPending = false;
    state.UserStop = false;
    state.Playing = false;
    state.Paused = false;
    state.Stopped = true;
    ShowPlaybackState(shown);
    songsUnplayedInARow = 0;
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
        const PlaybackPictures shown = PlaybackPicturesNow();
        state.Paused = false;
        state.Playing = true;
        ShowPlaybackState(shown);
    }
    PlayFile(file);
    state.PendingFile = nullptr;
}

void FollowStop(HWND window) {
    PlayerState& state = *ThePlayerState;
    if (state.PendingFile != nullptr) {
        songsUnplayedInARow = 0;  // the user's switch: the pending song begins a new count
        StartPendingSong(window);
        return;
    }
    songsUnplayedInARow = songTimeReported ? 0 : songsUnplayedInARow + 1;
    // At the end of a song of the list the next one plays.
    if (state.FromPlaylist && state.Playing && !state.UserStop && AdvanceAtSongEnd(songsUnplayedInARow)) return;
    if (state.LoopSong && !state.UserStop && !state.AutoClose && songTimeReported) {
        PlayFile(state.CurrentFile);  // a single song plays again
        state.PendingFile = nullptr;
        return;
    }
    EndPlayback(window);
}

}  // namespace

void TakeStepAfterStop(HWND window) {
    FollowStop(window);
    // Whatever starts now has not played yet.
    songTimeReported = false;
}

void OnTimeReport(LONG seconds) {
    // The front end shows times of its own too, while nothing plays (0 for a stopped song).
    if (!ThePlayerState->Stopped) songTimeReported = true;
    ShowTime(seconds, true);
}

void ForgetTimeReport() { songTimeReported = false; }

void OnStopReport(HWND window) {
    // Ends a waiting SendEngineOrder.
    ThePlayerState->StopAcknowledged = true;
    if (DebugLog) LogLine("Receiving GUIM_STOP");
    TakeStepAfterStop(window);
    if (DebugLog) LogLine("GUIM_STOP processing done");
}
