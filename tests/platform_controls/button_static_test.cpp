// Push buttons and text statics as the message box and the dialogs use them.
#include "message_log.h"
#include "pm/button.h"
#include "pm/menu.h"
#include "pm/static.h"
#include "ui_fixture.h"

namespace pm::test {
namespace {

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        OnUi([this] {
            RegisterLogClass(WinInitialize(0));
            parent = CreateLogWindow(HWND_DESKTOP, 100, 100, 300, 200);
            // With the parent at (100, 100) the button covers 120 to 210 across and 120 to 146 up
            // the screen, so the clicks at (160, 133) land inside it.
            button = WinCreateWindow(parent, WC_BUTTON, "~Yes", WS_VISIBLE, 20, 20, 90, 26, parent, HWND_TOP, 6, nullptr, nullptr);
            WinSetActiveWindow(HWND_DESKTOP, parent);
        });
        Idle();
        Log().Clear();
    }
    std::vector<LoggedMessage> Commands() {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : Log().Take()) {
            if (m.msg == WM_COMMAND) out.push_back(m);
        }
        return out;
    }
    static Expected Pressed(HWND owner, bool pointer) {
        return MsgP(owner, WM_COMMAND, MPFROMSHORT(6), MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE));
    }

    HWND parent = NULLHANDLE;
    HWND button = NULLHANDLE;
};

TEST_F(ButtonTest, ClickSpaceAndBmClickTellTheOwner) {
    desktop.Click(160, 133);
    Idle();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), button);
    // The click has given the button the focus; without it the space would go elsewhere.
    desktop.Key(VK_SPACE, ' ');
    Idle();
    WinSendMsg(button, BM_CLICK, nullptr, nullptr);
    Idle();
    // Just the real click is reported as coming from the pointer; the space bar and BM_CLICK are
    // not.
    EXPECT_TRUE(SequenceMatches(Commands(), {Pressed(parent, true), Pressed(parent, false), Pressed(parent, false)}));
}

TEST_F(ButtonTest, ReleasedElsewhereOrDisabledItDoesNothing) {
    // The release at (260, 180) is outside the button but still inside the parent, so a command
    // sent by mistake would be logged.
    desktop.Drag({160, 133}, {260, 180});
    Idle();
    OnUi([this] { WinEnableWindow(button, FALSE); });
    desktop.Click(160, 133);
    Idle();
    EXPECT_TRUE(SequenceMatches(Commands(), {}));
}

TEST_F(ButtonTest, PressedLooksPressedUntilReleased) {
    // A point 5 pels above the button's lower edge, compared before, during and after the press.
    const ULONG up = ScreenPixel(desktop, 150, 125);
    desktop.Press(160, 133);
    Idle();
    const ULONG down = ScreenPixel(desktop, 150, 125);
    EXPECT_NE(up, down);
    desktop.Release(160, 133);
    Idle();
    EXPECT_EQ(ScreenPixel(desktop, 150, 125), up);
}

TEST_F(ButtonTest, StaticWrapsItsTextOverLines) {
    HWND text = NULLHANDLE;
    OnUi([&] {
        text = WinCreateWindow(parent, WC_STATIC, "one two three four five six seven eight nine ten", WS_VISIBLE | SS_TEXT | DT_WORDBREAK,
                               10, 60, 120, 120, parent, HWND_TOP, 0, nullptr, nullptr);
    });
    Idle();
    // Ink on several lines: rows with dark pels, counted in groups of the line height.
    const ULONG paper = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0));
    const gpi::Surface screen = Screen();
    int linesWithInk = 0;
    bool previousRowInked = false;
    // Scans the static's area, 110 to 230 by 160 to 280 on the screen, from the top down. A line
    // is counted where an inked row follows a blank one, so the blank rows between lines separate
    // them.
    for (LONG y = 279; y >= 160; --y) {
        bool inked = false;
        for (LONG x = 110; x < 230 && !inked; ++x) inked = (screen.At(x, y) & 0xFFFFFF) != paper;
        if (inked && !previousRowInked) ++linesWithInk;
        previousRowInked = inked;
    }
    EXPECT_GE(linesWithInk, 3);
    OnUi([&] { WinSetWindowText(text, ""); });
    Idle();
    // Close to the top left corner of the static, where the text began; after the text is emptied
    // the background must be back.
    EXPECT_EQ(ScreenPixel(desktop, 115, 270), paper);
}

}  // namespace
}  // namespace pm::test
