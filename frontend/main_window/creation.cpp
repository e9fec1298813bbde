// The parts of the main window made with it: the toolbar, the popup menus and the display's
// first state.
#include "main_window/creation.h"

#include "controls/toolbar.h"
#include "core/player_state.h"
#include "host/resource_ids.h"
#include "main_window/display.h"
#include "main_window/main_window.h"
#include "main_window/stop_report.h"
#include "pm/menu.h"

namespace {

// Passed as the whole first parameter of TBM_ADDITEM, where a button has its command and bitmap
// packed together.
constexpr ULONG kSeparator = 1;

struct ToolbarElement {
    USHORT command;  // 0 for a separator
    const char* hint;
    // Command for the moment the button goes down; 0 when it has none. The seek buttons use it for
    // their DOWN command, with the matching UP command in the first field.
    USHORT pressCommand;
};

// Elements are added to the bar in this order. At least one separator must stay, since
// CreateMainToolbar gets the bar's state from adding one.
constexpr ToolbarElement kToolbarElements[] = {
    {CMD_PLAY, "Play", 0},
    {CMD_STOP, "Stop", 0},
    {CMD_PAUSE, "Pause", 0},
    {CMD_BACKWARD_UP, "Seek backward", CMD_BACKWARD_DOWN},
    {CMD_FORWARD_UP, "Seek forward", CMD_FORWARD_DOWN},
    {0, nullptr, 0},
    {CMD_PREVIOUS, "Previous song", 0},
    {CMD_NEXT, "Next song", 0},
    {CMD_LOOP, "Loop song", 0},
    {CMD_RANDOM, "Random playorder", 0},
    {0, nullptr, 0},
    {CMD_EXIT, "Exit Zephtun", 0},
};

}  // namespace

void CreateMainToolbar(HWND window) {
    PlayerState& state = *ThePlayerState;
    // Created with no size; OnMainSize gives the bar its width and height.
    state.ToolbarWindow = WinCreateWindow(window, kToolBarClass, "", WS_VISIBLE, 0, 0, 0, 0, window, HWND_TOP, 0,
                                          nullptr, nullptr);
    for (const ToolbarElement& element : kToolbarElements) {
        if (element.command == 0) {
            auto* bar = static_cast<ToolBarState*>(
                WinSendMsg(state.ToolbarWindow, TBM_ADDITEM, MPFROMLONG(kSeparator), nullptr));
            // The answer to a separator is used as the state of the bar itself, while a button's
            // answer is its ToolButton. The first one that is not null is kept.
            if (state.ToolbarData == nullptr && bar != nullptr) {
                // Button-2 clicks and drops on the bar reach the main window.
                state.ToolbarData = bar;
                bar->ForwardTarget = window;
            }
            continue;
        }
        // Stopped at creation; loop and random as the settings left them.
        const USHORT bitmap = element.command == CMD_STOP ? USHORT{212} : ToolbarBitmapFor(element.command);
        auto* button = static_cast<ToolButton*>(WinSendMsg(state.ToolbarWindow, TBM_ADDITEM,
                                                           MPFROM2SHORT(element.command, bitmap), MPFROMP(element.hint)));
        if (button != nullptr) button->PressCommand = element.pressCommand;
    }
}

// Has to run before SetDisplayMode and the time commands, which send messages to these menu
// handles. NULLHANDLE as the module means the program's own resources.
void LoadMainMenus(HWND window) {
    PlayerState& state = *ThePlayerState;
    state.MainMenu = WinLoadMenu(window, NULLHANDLE, kMainMenu);
    state.TimeMenu = WinLoadMenu(window, NULLHANDLE, kTimeMenu);
}

// With draw false these calls change the fields and leave the window alone; OnMainPaint draws them
// later. The value -1 blanks the digits and turns the indicator off.
void StartMainDisplay() {
    ShowTime(-1, false);
    ShowDigits(-1, DigitGroup::SampleRate, false);
    ShowDigits(-1, DigitGroup::Bitrate, false);
    ShowDigits(-1, DigitGroup::SongNumber, false);
    ShowDigits(-1, DigitGroup::SongCount, false);
    ForgetTimeReport();
}
