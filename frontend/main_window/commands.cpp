/*
 * Carries out the main window's numbered commands. HandleCommand picks the action: a call into the
 * playback, playlist or settings code, or one of the small helpers here. The two toggles, for time
 * mode and play or pause, turn into an explicit command that is sent back to the window. Volume
 * and time mode live in TheSettings, window handles and playback state in ThePlayerState; both
 * must be set before a command arrives.
 */
#include "main_window/commands.h"

#include <algorithm>

#include "core/engine_link.h"
#include "core/player_state.h"
#include "host/resource_ids.h"
#include "main_window/display.h"
#include "main_window/display_mode.h"
#include "main_window/file_prompts.h"
#include "main_window/playback_commands.h"
#include "playlist/playlist.h"
#include "playlist_window/playlist_window.h"
#include "pm/menu.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"
#include "settings_window/info_dialog.h"
#include "settings_window/notebook.h"

namespace {

// The songs command 301 offers: MPEG audio files, also without a dot before the extension.
constexpr const char* kSongFilter = "*.mp2; *.mp3; *mp2; *mp3";

// Where command 325 opens the main menu, in client coordinates.
constexpr POINTL kMenuPoint{130, 48};

void OpenMainMenu(HWND window) {
    const PlayerState& state = *ThePlayerState;
    POINTL at = kMenuPoint;
    // WinPopupMenu takes its position relative to the parent, here the desktop, so the client
    // point has to be converted first. Unmapped, the menu would open near the screen's lower left
    // corner wherever the window stands.
    WinMapWindowPoints(window, HWND_DESKTOP, &at, 1);
    WinPopupMenu(HWND_DESKTOP, window, state.MainMenu, at.x, at.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

// Command 301: asks for a song, starting in the folder of the last one, and plays it alone.
void LoadOneSong() {
    // The prompt works on a copy, which goes in as the folder and is played as the chosen file, so
    // SongDirectory itself is not touched here.
    HeapText name = HeapText::Copy(TheSettings->SongDirectory.View());
    if (AskFileName(ThePlayerState->ClientWindow, name, "Load MP3 song:", kSongFilter, true)) PlaySingle(name, true);
}

void MinimizeMainWindow() {
    // Without SWP_MOVE and SWP_SIZE the four zeros are ignored.
    WinSetWindowPos(ThePlayerState->FrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_MINIMIZE);
}

// One volume step up or down; nothing happens at either end.
void StepVolume(std::int16_t step) {
    // The new setting is stored before the redraw because DrawVolumeBar reads it from TheSettings.
    // Both 0 and kVolumeSteps are valid volumes; with 19 steps, going up from 19 gives 20 and
    // returns with nothing changed.
    const auto volume = static_cast<std::int16_t>(TheSettings->Volume + step);
    if (volume < 0 || volume > kVolumeSteps) return;
    TheSettings->Volume = volume;
    RedrawVolumeBar();
    SendVolume();
}

bool TimeItemChecked(USHORT item) {
    // TRUE lets the menu search its submenus for the item as well.
    const MRESULT attributes =
        WinSendMsg(ThePlayerState->TimeMenu, MM_QUERYITEMATTR, MPFROM2SHORT(item, TRUE), MPFROMSHORT(MIA_CHECKED));
    return (SHORT1FROMMR(attributes) & MIA_CHECKED) != 0;
}

// Elapsed (341) or remaining (342) time: the check marks swap and the display is redrawn in
// the new mode at once.
void ShowTimeMode(HWND window, USHORT command) {
    PlayerState& state = *ThePlayerState;
    if (TimeItemChecked(command)) return;
    // Both marks are inverted, which relies on exactly one item being checked beforehand; the
    // return above keeps a repeated choice from swapping them the wrong way.
    for (const USHORT item : {CMD_ELAPSED_TIME, CMD_REMAINING_TIME}) {
        const USHORT mark = TimeItemChecked(item) ? 0 : MIA_CHECKED;
        WinSendMsg(state.TimeMenu, MM_SETITEMATTR, MPFROM2SHORT(item, TRUE), MPFROM2SHORT(MIA_CHECKED, mark));
    }
    // 341 is stored as mode 0 and 342 as mode 1, the value ShowTime compares with.
    TheSettings->TimeMode = static_cast<std::uint8_t>(command - CMD_ELAPSED_TIME);
    const std::int32_t shown = state.ShownTime;
    // ShowTime returns early when the seconds equal ShownTime: with 65 on the display, a second 65
    // would draw nothing while the field still held 65.
    state.ShownTime = 0;
    WinSendMsg(window, GUIM_TIME, MPFROMLONG(shown), nullptr);
}

void SendCommand(HWND window, USHORT command) {
    // Sent, not posted: the command has been carried out when this returns.
    WinSendMsg(window, WM_COMMAND, MPFROMSHORT(command), nullptr);
}

}  // namespace

bool HandleCommand(HWND window, USHORT command) {
    PlayerState& state = *ThePlayerState;
    switch (command) {
    case CMD_PLAY: PlayCommand(); break;
    case CMD_STOP: StopCommand(); break;
    case CMD_PAUSE: PauseCommand(); break;
    case CMD_FORWARD_DOWN: SendEngineOrder(msgForwardDown, nullptr); break;
    case CMD_BACKWARD_DOWN: SendEngineOrder(msgBackwardDown, nullptr); break;
    case CMD_FORWARD_UP: SendEngineOrder(msgForwardUp, nullptr); break;
    case CMD_BACKWARD_UP: SendEngineOrder(msgBackwardUp, nullptr); break;
    case CMD_NEXT: NextSong(); break;
    case CMD_PREVIOUS: PreviousSong(); break;
    case CMD_LOOP: LoopCommand(); break;
    case CMD_RANDOM: RandomCommand(); break;
    case CMD_EXIT:
        // The main window closes and the front end shuts down.
        WinSendMsg(window, WM_CLOSE, nullptr, nullptr);
        break;
    case CMD_LOAD_SONG: LoadOneSong(); break;
    case CMD_PLAYLIST: OpenPlaylistWindow(false, false); break;
    case CMD_SETTINGS: OpenSettingsNotebook(); break;
    case CMD_DISPLAY_MODE: SetDisplayMode(false, false); break;
    case CMD_INFORMATION: OpenInfoDialog(); break;
    case CMD_MINIMIZE: MinimizeMainWindow(); break;
    case CMD_MENU: OpenMainMenu(window); break;
    case CMD_VOLUME_UP: StepVolume(1); break;
    case CMD_VOLUME_DOWN: StepVolume(-1); break;
    case CMD_TOGGLE_TIME:
        // The subtraction yields the other mode's command: mode 0 gives 342 (remaining), mode 1
        // gives 341 (elapsed).
        SendCommand(window, static_cast<USHORT>(CMD_REMAINING_TIME - TheSettings->TimeMode));
        break;
    case CMD_PLAY_OR_PAUSE: SendCommand(window, state.Playing ? CMD_PAUSE : CMD_PLAY); break;
    case CMD_ELAPSED_TIME:
    case CMD_REMAINING_TIME: ShowTimeMode(window, command); break;
    default: return false;
    }
    return true;
}
