// The mouse on the main window as a user moves it: the volume bar, the popup menus by zone,
// the double click that switches the display mode, and moving the window.
#include "core/engine_link.h"
#include "main_fixture.h"
#include "pm/menu.h"

namespace main_test {
namespace {

constexpr LONG kVolumeX = 245;

class MouseTest : public MainWindowTest {
protected:
    std::vector<std::int32_t> VolumesSent() {
        std::vector<std::int32_t> values;
        for (const testhost::Order& order : OrdersOf(msgVolume)) values.push_back(*order.value);
        return values;
    }
    std::string ItemText(HWND menu, USHORT id) {
        char text[64] = {};
        WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
        return text;
    }
    void DoubleClickAt(LONG x, LONG y) {
        Advance(1000);
        const POINTL p = OnScreen(x, y);
        Screen().DoubleClick(p.x, p.y);
        Idle();
    }
};

TEST_F(MouseTest, VolumeClicksGiveTheirStepsAndSendOnlyChanges) {
    struct Case {
        LONG y;
        std::int16_t step;
    };
    // From step 19: each row, the step it gives.
    const Case cases[] = {{50, 8}, {27, 1}, {29, 1}, {30, 2}, {32, 2}, {26, 0}, {82, 19}, {88, 19}, {31, 2}};
    std::vector<std::int32_t> expected;
    std::int16_t previous = Setting().Volume;
    for (const Case& c : cases) {
        ClickAt(kVolumeX, c.y);
        EXPECT_EQ(Setting().Volume, c.step) << "y " << c.y;
        if (c.step != previous) expected.push_back(c.step == 0 ? 0 : c.step * 5 + 5);
        previous = c.step;
    }
    EXPECT_EQ(VolumesSent(), expected);
    // Lit up to the step: segment 2 lit green, segment 3 dark green.
    EXPECT_EQ(Pel(240, 29 + 3), 0x00FF00u);
    EXPECT_EQ(Pel(240, 29 + 6), 0x008000u);
}

TEST_F(MouseTest, VolumeDragFollowsTheRowAnywhereAndBelowTheWindowGivesZero) {
    const POINTL from = OnScreen(kVolumeX, 50);
    Screen().Press(from.x, from.y);
    Idle();
    EXPECT_EQ(Setting().Volume, 8);
    for (const POINTL to : {OnScreen(kVolumeX, 62), OnScreen(100, 40), OnScreen(kVolumeX, -20)}) {
        Screen().MoveTo(to.x, to.y);
        Idle();
        EXPECT_TRUE(State().VolumeDrag);
    }
    EXPECT_EQ(Setting().Volume, 0);
    const POINTL end = OnScreen(kVolumeX, -20);
    Screen().Release(end.x, end.y);
    Idle();
    EXPECT_FALSE(State().VolumeDrag);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(VolumesSent(), (std::vector<std::int32_t>{45, 65, 30, 0}));
}

TEST_F(MouseTest, ButtonTwoOpensTheTimeMenuOverTheDigitsAndTheMainMenuElsewhere) {
    struct Case {
        LONG x;
        LONG y;
        bool timeMenu;
    };
    const Case cases[] = {{190, 45, true}, {157, 31, true},  {233, 58, true},  {156, 45, false},
                          {234, 45, false}, {190, 30, false}, {190, 59, false}, {100, 60, false},
                          {50, 10, false}};  // the last one on the toolbar, which passes it on
    for (const Case& c : cases) {
        ClickAt(c.x, c.y, 2);
        EXPECT_EQ(WinIsWindowVisible(State().TimeMenu) != FALSE, c.timeMenu) << c.x << "," << c.y;
        EXPECT_EQ(WinIsWindowVisible(State().MainMenu) != FALSE, !c.timeMenu) << c.x << "," << c.y;
        Screen().Key(VK_ESC);
        Idle();
        EXPECT_FALSE(WinIsWindowVisible(State().TimeMenu) || WinIsWindowVisible(State().MainMenu));
    }
}

TEST_F(MouseTest, DoubleClickSwitchesToCondensedDisplayAndBack) {
    SWP before;
    WinQueryWindowPos(Frame(), &before);
    ASSERT_EQ(before.cy, 96);
    EXPECT_EQ(ItemText(State().MainMenu, 304), "~Condensed mode");
    DoubleClickAt(100, 60);
    SWP after;
    WinQueryWindowPos(Frame(), &after);
    EXPECT_EQ(after.cx, 260);
    EXPECT_EQ(after.cy, 32);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_TRUE(Setting().Condensed);
    EXPECT_EQ(ItemText(State().MainMenu, 304), "~Normal display");
    SWP bar;
    WinQueryWindowPos(State().ToolbarWindow, &bar);
    EXPECT_EQ(bar.cy, 26);
    EXPECT_EQ(bar.cx, after.cx - 6) << "the toolbar fills the client";

    // On the condensed bar a double click on a button stays a single command of the bar; one
    // off the buttons (the gap after "Seek forward", the strip above the buttons) switches back.
    const bool loop = State().LoopSong;
    DoubleClickAt(186, 12);  // "Loop song"
    EXPECT_NE(State().LoopSong, loop) << "one command, not two";
    EXPECT_TRUE(Setting().Condensed);
    DoubleClickAt(122, 12);
    WinQueryWindowPos(Frame(), &after);
    EXPECT_EQ(after.cy, 96);
    EXPECT_FALSE(Setting().Condensed);
    EXPECT_EQ(ItemText(State().MainMenu, 304), "~Condensed mode");
    DoubleClickAt(60, 25);  // above "Seek backward" on the normal window's bar
    EXPECT_TRUE(Setting().Condensed);

    // Item 304 of the main menu, which button 2 opens on the bar too, switches back as well.
    ClickAt(253, 12, 2);
    ASSERT_TRUE(WinIsWindowVisible(State().MainMenu));
    Screen().Type("n");  // shared with "Mi~nimize": it highlights, Enter chooses
    Screen().Key(VK_NEWLINE);
    Idle();
    WinQueryWindowPos(Frame(), &after);
    EXPECT_EQ(after.cy, 96);
    EXPECT_FALSE(Setting().Condensed);
    EXPECT_EQ(ItemText(State().MainMenu, 304), "~Condensed mode");
}

TEST_F(MouseTest, DoubleClickInTheVolumeZoneKeepsTheMode) {
    DoubleClickAt(kVolumeX, 60);
    EXPECT_FALSE(Setting().Condensed);
}

TEST_F(MouseTest, DraggingWithEitherButtonMovesTheWindow) {
    for (int button : {1, 2}) {
        SWP before;
        WinQueryWindowPos(Frame(), &before);
        const POINTL from = OnScreen(100, 60);
        Screen().Drag(from, {from.x + 80, from.y + 50}, button);
        Idle();
        SWP after;
        WinQueryWindowPos(Frame(), &after);
        EXPECT_GT(after.x, before.x + 60) << "button " << button;
        EXPECT_LE(after.x, before.x + 80) << "button " << button;
        EXPECT_GT(after.y, before.y + 30) << "button " << button;
        EXPECT_LE(after.y, before.y + 50) << "button " << button;
        EXPECT_EQ(after.cy, 96);
    }
}

}  // namespace
}  // namespace main_test
