#include "core/playback_commands.h"

#include "core/commands.h"
#include "core/engine_link.h"
#include "core/main_display.h"
#include "core/player_state.h"
#include "playlist/playlist.h"

namespace {

// The pictures of the buttons that follow the state; SetToolbarBitmap picks the inactive set.
constexpr USHORT kPlayIdle = 200;
constexpr USHORT kPlayActive = 210;
constexpr USHORT kStopActive = 201;
constexpr USHORT kPauseIdle = 202;
constexpr USHORT kPauseActive = 211;
constexpr USHORT kLoopOff = 208;
constexpr USHORT kLoopOn = 214;
constexpr USHORT kRandomOff = 209;
constexpr USHORT kRandomOn = 213;

}  // namespace

void PlayCommand() {
    // The worker may have emptied the list: then nothing of it is left to play.
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    if (state.Playing) return;
    if (!state.Paused && !state.FromPlaylist && state.CurrentFile.IsNull()) return;
    SetToolbarBitmap(CMD_PLAY, kPlayActive);
    state.Playing = true;
    if (state.Paused) {
        SetToolbarBitmap(CMD_PAUSE, kPauseIdle);
        state.Paused = false;
        SendEngineOrder(msgPause, nullptr);  // the player resumes
    }
    if (state.Stopped) {
        SetToolbarBitmap(CMD_STOP, kStopActive);
        state.Stopped = false;
        if (state.FromPlaylist) {
            GoToOrderPos(true, true);
        } else if (!state.CurrentFile.IsNull()) {
            SendEngineOrder(msgPlay, const_cast<char*>(state.CurrentFile.CStr()));
        }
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
    if (state.Paused) {
        SetToolbarBitmap(CMD_PAUSE, kPauseIdle);
        SetToolbarBitmap(CMD_PLAY, kPlayActive);
        state.Paused = false;
        state.Playing = true;
    } else if (state.Playing) {
        SetToolbarBitmap(CMD_PLAY, kPlayIdle);
        state.Playing = false;
        SetToolbarBitmap(CMD_PAUSE, kPauseActive);
        state.Paused = true;
    } else {
        return;  // stopped
    }
    SendEngineOrder(msgPause, nullptr);  // one order toggles
}

void LoopCommand() {
    PlayerState& state = *ThePlayerState;
    SetToolbarBitmap(CMD_LOOP, state.LoopSong ? kLoopOff : kLoopOn);
    state.LoopSong = !state.LoopSong;
}

void RandomCommand() {
    PlayerState& state = *ThePlayerState;
    SetToolbarBitmap(CMD_RANDOM, state.RandomOrder ? kRandomOff : kRandomOn);
    state.RandomOrder = !state.RandomOrder;
    RestartInNewOrder();
}
