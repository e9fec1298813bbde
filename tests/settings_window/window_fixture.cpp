/*
 * Works the settings notebook for the tests as a user would: it opens and closes the window,
 * clicks and types through the screen, and reads back texts, checks and positions. The helpers
 * that cause something to happen end with Idle(), so a test can look at the result at once. Those
 * that go through Book() need an open notebook, since it is null once the window has closed.
 */
#include "window_fixture.h"

#include "host/resource_ids.h"
#include "pm/button.h"
#include "pm/frame.h"
#include "pm/menu.h"

namespace settings_window_test {

HWND SettingsWindowTest::Notebook() { return WinWindowFromID(Book()->Client, Book()->NotebookId); }

void SettingsWindowTest::OpenNotebook() {
    Send(WM_COMMAND, MPFROMSHORT(CMD_SETTINGS));
    Idle();
    // Ends only this helper when it fails, not the test that called it.
    ASSERT_NE(Book(), nullptr);
}

void SettingsWindowTest::CloseNotebook() {
    // The message that Close in the window's system menu sends, so closing takes the user's path.
    WinPostMsg(Book()->Frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Idle();
}

void SettingsWindowTest::ClickWindow(HWND window) {
    RECTL r;
    ASSERT_TRUE(WinQueryWindowRect(window, &r));
    // The rectangle starts at 0,0 in the window's lower left corner, so half of xRight and yTop is
    // its middle.
    POINTL middle{r.xRight / 2, r.yTop / 2};
    WinMapWindowPoints(window, HWND_DESKTOP, &middle, 1);
    Advance(1000);  // no double click
    Screen().Click(middle.x, middle.y);
    Idle();
}

void SettingsWindowTest::ClickTab(NotebookPageIndex index) {
    // The tabs stand in a column at the notebook's right edge: runs of pels unlike the paper
    // around them, from the top.
    const HWND notebook = Notebook();
    RECTL r;
    WinQueryWindowRect(notebook, &r);
    const LONG column = r.xRight - 3;
    // The topmost pel of the column serves as the paper's colour, so no tab may reach that row.
    const ULONG paper = Screen().WindowPixel(notebook, column, r.yTop - 1);
    std::size_t seen = 0;
    LONG top = -1;
    // y grows upwards, so counting down meets the tabs from top to bottom.
    for (LONG y = r.yTop - 1; y >= 0; --y) {
        const bool onTab = Screen().WindowPixel(notebook, column, y) != paper;
        if (onTab && top < 0) top = y;
        // The first paper pel below a tab ends its run. With top at 180 and paper at 160, the
        // click goes to 170.
        if (!onTab && top >= 0) {
            if (seen++ == index) {
                POINTL middle{r.xRight - 12, (top + y) / 2};
                WinMapWindowPoints(notebook, HWND_DESKTOP, &middle, 1);
                Advance(1000);
                Screen().Click(middle.x, middle.y);
                Idle();
                return;
            }
            top = -1;
        }
    }
    FAIL() << "no tab " << index;
}

void SettingsWindowTest::KeyTo(HWND control, USHORT vkey, int times) {
    // Keys go to the window with the focus, so this comes before the first one.
    WinSetFocus(HWND_DESKTOP, control);
    for (int i = 0; i < times; ++i) Screen().Key(vkey);
    Idle();
}

std::string SettingsWindowTest::WindowText(HWND window) {
    // Holds 255 characters and the closing zero; longer text is cut. Zeroed, it gives an empty
    // string if the query fails.
    char text[256] = {};
    WinQueryWindowText(window, sizeof text, text);
    return text;
}

// The third state of a three-state box also counts as checked, being nonzero.
bool SettingsWindowTest::Checked(NotebookPageIndex index, USHORT id) {
    return LONGFROMMR(WinSendMsg(Control(index, id), BM_QUERYCHECK, nullptr, nullptr)) != 0;
}

SWP SettingsWindowTest::Position(HWND window) {
    SWP swp;
    EXPECT_TRUE(WinQueryWindowPos(window, &swp));
    return swp;
}

std::string SettingsWindowTest::CapturePath(const std::string& name) {
    return std::string(ZEPHTUN_BINARY_DIR) + "/tests/settings_window_" + name + ".png";
}

void SettingsWindowTest::CaptureTop(HWND window, const std::string& name) {
    EXPECT_TRUE(Screen().CaptureWindow(window, CapturePath(name))) << name;
}

}  // namespace settings_window_test
