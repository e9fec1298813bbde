#include "main_window/playback_commands.h"

#include "core/engine_link.h"
#include "core/player_state.h"
#include "main_window/display.h"
#include "playlist/playlist.h"

// Each command changes the state, brings the buttons' pictures up to date from it, and only
// then passes its orders.

void PlayCommand() {
    // The worker may have emptied the list: then nothing of it is left to play.
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (state.Playing) return;
    if (!state.Paused && !state.FromPlaylist && state.CurrentFile.IsNull()) return;
    const PlaybackPictures shown = PlaybackPicturesNow();
    const bool resume = state.Paused;
    const bool start = state.Stopped;
    state.Playing = true;
    state.Paused = false;
    state.Stopped = false;
    ShowPlaybackState(shown);
    if (resume) SendEngineOrder(msgPause, nullptr);  // the player resumes
    if (!start) return;
    if (state.FromPlaylist) {
        GoToOrderPos(true, true);
    } else if (!state.CurrentFile.IsNull()) {
        SendEngineOrder(msgPlay, const_cast<char*>(state.CurrentFile.CStr()));
    }
}

void StopCommand() {
    PlayerState& state = *ThePlayerState;
    if (state.Stopped) {
        RewindPlaylist();
        return;
    }
    if (!state.Playing && !state.Paused) return;
    // The stop report finds no pending song and the user's stop: playback ends.
    state.UserStop = true;
    SendEngineOrder(msgStop, nullptr);
}

void PauseCommand() {
    PlayerState& state = *ThePlayerState;
    if (!state.Playing && !state.Paused) return;  // stopped
    const PlaybackPictures shown = PlaybackPicturesNow();
    state.Playing = state.Paused;
    state.Paused = !state.Paused;
    ShowPlaybackState(shown);
    SendEngineOrder(msgPause, nullptr);  // one order toggles
}

void LoopCommand() {
    PlayerState& state = *ThePlayerState;
    const PlaybackPictures shown = PlaybackPicturesNow();
    state.LoopSong = !state.LoopSong;
    ShowPlaybackState(shown);
}

void RandomCommand() {
    PlayerState& state = *ThePlayerState;
    const PlaybackPictures shown = PlaybackPicturesNow();
    state.RandomOrder = !state.RandomOrder;
    ShowPlaybackState(shown);
    RestartInNewOrder();
}
