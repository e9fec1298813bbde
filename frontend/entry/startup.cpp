#include "entry/startup.h"

#include "controls/toolbar.h"
#include "core/debug_log.h"
#include "core/device_list.h"
#include "core/directories.h"
#include "core/engine_link.h"
#include "core/error_box.h"
#include "core/player_state.h"
#include "core/window_system.h"
#include "desktop/media_bus.h"
#include "host/resource_ids.h"
#include "main_window/display_mode.h"
#include "main_window/main_window.h"
#include "main_window/media_state.h"
#include "playlist/add_worker.h"
#include "playlist/playlist.h"
#include "playlist/playlist_file.h"
#include "playlist_window/playlist_window.h"
#include "pm/accel.h"
#include "pm/dos.h"
#include "pm/screen.h"
#include "pm/win.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"
#include "settings_window/info_dialog.h"
#include "settings_window/notebook.h"
#include "settings_window/notebook_state.h"
#include "tags/genres.h"
#include "tags/write_tag.h"

namespace {

void RegisterWindowClasses() {
    WinRegisterClass(AnchorBlock, kMainWindowClass, MainWindowProc, CS_SIZEREDRAW, 4);
    RegisterPlaylistWindowClass(AnchorBlock);
    WinRegisterClass(AnchorBlock, kNotebookClass, NotebookClientProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 4);
    RegisterToolBarClass(AnchorBlock, ShowError);
}

// Everything the front end keeps besides the record of the player's state starts afresh.
void ResetModuleState() {
    TheSettings = nullptr;
    FreeGenres();
    DeviceCount = 0;
    TheNotebook = nullptr;
    InfoDialogWindow = NULLHANDLE;
    for (HeapText& name : DeviceNames) name = nullptr;
    ClearPlaylist();
    PlaylistFileName = HeapText::Copy("Playlist.mpl");
    PlaylistModified = false;
    ProgramDirectory = nullptr;
    // A tag written reaches every entry of its file.
    SetTagWrittenHandler(ApplySongInfo);
}

void LoadOrDefaultSettings() {
    if (LoadSettings() != SettingsLoaded) DefaultSettings();
    // A lost display ends the process at once, before any shutdown: the settings go first.
    PmSetDisplayLostHandler([] { SaveSettings(); });
}

void CreateMainWindow() {
    PlayerState& state = *ThePlayerState;
    ULONG flags = FrameFlags;
    state.FrameWindow = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kMainWindowClass, kMainWindowTitle, 0, 0,
                                           kMainIconId, &state.ClientWindow);
}

void SendStartupOrders() {
    SendEngineOrder(msgWindow, &ThePlayerState->ClientWindow);
    SendEngineOrder(msgDevice, &TheSettings->AudioDevice);
    SendEngineOrder(msgStartup, nullptr);
    SendVolume();
    SendPriority();
    SendBuffers();
    SendDownsample();
    SendMono();
}

// At the saved position in the saved display mode: the switch inverts the mode it finds.
// ("min" is read later, by the first reading of the arguments, which minimizes the frame then.)
void ShowMainWindow() {
    TheSettings->Condensed = !TheSettings->Condensed;
    SetDisplayMode(true, ThePlayerState->StartMinimized);
}

void LoadGenreTable() {
    if (!LoadGenres()) ShowError("Could not load genres.txt");
}

void RunMessageLoop() {
    QMSG message;
    while (WinGetMsg(AnchorBlock, &message, NULLHANDLE, 0, 0)) WinDispatchMsg(AnchorBlock, &message);
}

}  // namespace

std::uint32_t FrontEndMain(std::uint32_t /*reserved*/) {
    // Start-up itself is never logged: logging starts with the keyword "log".
    DebugLog = false;
    AnchorBlock = WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(AnchorBlock, 0);
    RegisterWindowClasses();
    CreateAddQueueEvent();
    ThePlayerState = std::make_unique<PlayerState>();
    ResetModuleState();
    FetchProgramDirectory();
    LoadOrDefaultSettings();
    StartAddWorker();
    CreateMainWindow();
    const HACCEL accelerators = WinLoadAccelTable(AnchorBlock, NULLHANDLE, kMainAcceleratorTable);
    WinSetAccelTable(AnchorBlock, accelerators, ThePlayerState->FrameWindow);
    SendStartupOrders();
    ShowMainWindow();
    FilePointer = WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE);
    LoadGenreTable();
    StartMediaBus(ThePlayerState->ClientWindow, CurrentMediaSnapshot());

    RunMessageLoop();

    StopMediaBus();
    if (!SaveSettings()) ShowError("Could not write to Zephtun.ini");
    PmSetDisplayLostHandler(nullptr);
    WinDestroyMsgQueue(queue);
    if (accelerators != NULLHANDLE) WinDestroyAccelTable(accelerators);
    WinTerminate(AnchorBlock);
    ThePlayerState = nullptr;
    ClearPlaylist();
    FreeSettings();
    FreeGenres();
    PlaylistFileName = nullptr;
    LogMemory();
    return 0;
}
