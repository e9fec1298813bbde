// Creation, closing and commands of the main client window.
#include "core/engine_link.h"
#include "core/player_state.h"
#include "core/private_messages.h"
#include "core/song_info.h"
#include "core/window_system.h"
#include "host/resource_ids.h"
#include "main_window/commands.h"
#include "main_window/creation.h"
#include "main_window/main_window.h"
#include "playlist_window/playlist_window.h"
#include "settings/settings.h"
#include "settings_window/notebook.h"

namespace {
// Set at the start of OnMainClose and cleared by OnMainCreate, so a window created again starts
// with a clean flag.
bool Closing = false;
}  // namespace

bool MainWindowClosing() {
    return Closing;
}

void OnMainCreate(HWND window) {
    Closing = false;
    PlayerState& state = *ThePlayerState;
    CreateMainToolbar(window);
    LoadMainMenus(window);
    state.Playing = false;
    state.Stopped = true;
    state.CurrentFile = nullptr;
    state.PendingFile = nullptr;
    state.VolumeDrag = false;
    state.Scrolling = false;
    state.FromPlaylist = false;
    state.ShownTime = 0;
    StartMainDisplay();
    // The text must be in place before the strip is built, because the build measures and draws
    // StripText. MWM_BUILDSTRIP is sent directly, not through MWM_SETTITLE, which would first
    // destroy a strip that does not exist yet.
    state.StripText = HeapText::Copy(kMainWindowTitle);
    WinSendMsg(window, MWM_BUILDSTRIP, nullptr, nullptr);
    WinSendMsg(window, MWM_LOADBITMAPS, nullptr, nullptr);
    // The first reading of the arguments, then the time display brought in line with the setting.
    WinPostMsg(window, GUIM_ARGS, MPFROMLONG(1), nullptr);
    WinPostMsg(window, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(CMD_ELAPSED_TIME + TheSettings->TimeMode)), nullptr);
}

void OnMainClose(HWND window) {
    // Raised before any teardown, so code that runs during the steps below already sees the window
    // as closing.
    Closing = true;
    PlayerState& state = *ThePlayerState;
    SWP frame;
    // A minimized frame does not stand at its normal place, so the position saved earlier is kept
    // then.
    if (WinQueryWindowPos(state.FrameWindow, &frame) && (frame.fl & SWP_MINIMIZE) == 0) {
        TheSettings->MainX = frame.x;
        TheSettings->MainY = frame.y;
    }
    WinStopTimer(AnchorBlock, window, kScrollTimer);
    state.StripText = nullptr;
    state.CurrentFile = nullptr;
    FreeSongInfo(state.CurrentInfo);
    ClosePlaylistWindow();
    CloseSettingsNotebook();
    if (state.ToolbarWindow != NULLHANDLE) {
        WinDestroyWindow(state.ToolbarWindow);
        state.ToolbarWindow = NULLHANDLE;
        state.ToolbarData = nullptr;  // went with the toolbar
    }
}

bool OnMainCommand(HWND window, USHORT command) {
    // Paints what is still invalid first, since a command may keep the thread busy or wait for the
    // player.
    WinUpdateWindow(window);
    return HandleCommand(window, command);
}
