// The information dialog: one at a time, at its saved place, which keeps where the user moved it.
#include "host/dialog_ids.h"
#include "host/resource_ids.h"
#include "pm/dialog.h"
#include "window_fixture.h"

namespace settings_window_test {
namespace {

using InformationDialog = SettingsWindowTest;

TEST_F(InformationDialog, OneAtATimeAtItsSavedPlaceKeepingWhereTheUserMovedIt) {
    Setting().InfoX = 200;
    Setting().InfoY = 150;
    // The dialog runs modally on the front end's thread: the command is posted.
    WinPostMsg(Client(), WM_COMMAND, MPFROMSHORT(CMD_INFORMATION), nullptr);
    Idle();
    const HWND dialog = InfoDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    SWP shown = Position(dialog);
    EXPECT_EQ(shown.x, 200);
    EXPECT_EQ(shown.y, 150);
    EXPECT_EQ(WindowText(WinWindowFromID(dialog, kInfoSettingsFileText)), folder.SettingsFile().string());
    EXPECT_EQ(WindowText(WinWindowFromID(dialog, kInfoVersionText)).rfind("Version ", 0), 0u);
    CaptureTop(dialog, "info");

    // A second request raises the open one and ends at once.
    WinSetActiveWindow(HWND_DESKTOP, Frame());
    WinPostMsg(Client(), WM_COMMAND, MPFROMSHORT(CMD_INFORMATION), nullptr);
    Idle();
    EXPECT_EQ(InfoDialog(), dialog);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dialog);

    // Dragged by its title bar, then closed with its button.
    const POINTL title{shown.x + shown.cx / 2, shown.y + shown.cy - 8};
    Advance(1000);
    Screen().Drag(title, {title.x + 100, title.y + 70});
    Idle();
    ClickWindow(WinWindowFromID(dialog, DID_OK));
    EXPECT_EQ(InfoDialog(), NULLHANDLE);
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, dialog));
    EXPECT_EQ(Setting().InfoX, 300);
    EXPECT_EQ(Setting().InfoY, 220);
}

}  // namespace
}  // namespace settings_window_test
