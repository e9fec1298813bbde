// The main window's other commands on the real front end: seeking, volume steps, the time
// display's modes, the main menu, minimizing, the display mode, exit, and numbers it does not
// know.
#include "player_fixture.h"
#include "host/resource_ids.h"
#include "main_window/commands.h"
#include "settings/settings.h"

namespace {

using player_fixture::Playback;
using player_fixture::PlayerTest;

using OrderList = std::vector<std::pair<std::int32_t, std::string>>;
using Digits = std::array<std::int16_t, 4>;

// Sends command numbers to the running front end and reads the effects from the recorded orders,
// the player's state, the settings and the window positions. A test starts the player, often sets
// the playback, volume or time directly, and then compares what one command changed. Orders show
// what was passed on for playing, while the state shows what the window displays. The exit test
// comes last and differs, as it waits for the player to end and then drops the host.
class MainCommands : public PlayerTest {
protected:
    Settings& Setting() const { return host->Setting(); }
    Digits TimeDigits() const { return State().TimeDigits; }
};

TEST_F(MainCommands, SeekingPassesItsOrdersAndLeavesThePlayback) {
    const std::pair<USHORT, std::int32_t> cases[] = {
        {CMD_FORWARD_DOWN, msgForwardDown},
        {CMD_FORWARD_UP, msgForwardUp},
        {CMD_BACKWARD_DOWN, msgBackwardDown},
        {CMD_BACKWARD_UP, msgBackwardUp},
    };
    Start();
    FillList(3, 2);
    // The orders go out in all three states, even when stopped, and neither the playback nor the
    // list position moves.
    for (const Playback playback : {Playback::Playing, Playback::Paused, Playback::Stopped}) {
        SetPlayback(playback);
        for (const auto& [command, order] : cases) {
            // Each comparison must see the orders and bitmaps of its own command alone, without
            // those of the setup or of the command before.
            ClearRecords();
            Command(command);
            EXPECT_EQ(Orders(), (OrderList{{order, ""}})) << command;
            EXPECT_EQ(PlaybackNow(), playback) << command;
            EXPECT_TRUE(Bitmaps().empty()) << command;
            EXPECT_EQ(State().OrderPos, 2) << command;
        }
    }
}

TEST_F(MainCommands, VolumeStepsStopAtBothEnds) {
    struct Case {
        std::int16_t volume;
        USHORT command;
        std::int16_t volumeAfter;
        std::int32_t sent;  // -1: nothing
    };
    // The volume runs from 0 to 19. The values sent fit five times the step plus one, so 9 gives
    // 50 and 19 gives 100, except that 0 sends 0. At either end the setting stays and no order
    // goes out.
    const Case cases[] = {
        {18, CMD_VOLUME_UP, 19, 100}, {19, CMD_VOLUME_UP, 19, -1}, {10, CMD_VOLUME_DOWN, 9, 50},
        {1, CMD_VOLUME_DOWN, 0, 0},   {0, CMD_VOLUME_DOWN, 0, -1}, {0, CMD_VOLUME_UP, 1, 10},
    };
    Start();
    for (const Case& c : cases) {
        Setting().Volume = c.volume;
        // Comparing the count before and after tells an order that was not sent from an older one
        // with the same value.
        const std::size_t before = host->Orders().size();
        Command(c.command);
        EXPECT_EQ(Setting().Volume, c.volumeAfter) << c.volume << " " << c.command;
        const std::vector<testhost::Order> all = host->Orders();
        // 0 is a real volume to send, so a negative number marks the cases without an order.
        if (c.sent < 0) {
            EXPECT_EQ(all.size(), before) << c.volume << " " << c.command;
        } else {
            ASSERT_EQ(all.size(), before + 1) << c.volume << " " << c.command;
            EXPECT_EQ(all.back().code, msgVolume);
            EXPECT_EQ(all.back().value, c.sent) << c.volume << " " << c.command;
        }
    }
}

TEST_F(MainCommands, TimeModesSwitchTheDisplayAtOnce) {
    Start();
    auto info = std::make_unique<SongInfo>();
    // The remaining time is taken from this length: with 3 of 10 seconds played, the display shows
    // 7.
    info->Seconds = 10;
    State().CurrentInfo = std::move(info);
    SetPlayback(Playback::Playing);
    Post(GUIM_TIME, MPFROMLONG(3));
    ASSERT_EQ(Setting().TimeMode, 0);
    // The last two digits are the seconds, so this reads as 3 seconds played.
    ASSERT_EQ(TimeDigits(), (Digits{-1, 0, 0, 3}));

    Command(CMD_REMAINING_TIME);
    EXPECT_EQ(Setting().TimeMode, 1);
    EXPECT_EQ(TimeDigits(), (Digits{-1, 0, 0, 7}));
    Command(CMD_REMAINING_TIME);  // already shown
    EXPECT_EQ(Setting().TimeMode, 1);
    Command(CMD_TOGGLE_TIME);
    EXPECT_EQ(Setting().TimeMode, 0);
    EXPECT_EQ(TimeDigits(), (Digits{-1, 0, 0, 3}));
    Command(CMD_ELAPSED_TIME);  // already shown
    EXPECT_EQ(Setting().TimeMode, 0);
    Command(CMD_TOGGLE_TIME);
    EXPECT_EQ(Setting().TimeMode, 1);
    EXPECT_EQ(TimeDigits(), (Digits{-1, 0, 0, 7}));

    // At 0 seconds the new mode waits for the next time: the value saved is the value reset.
    Post(GUIM_TIME, MPFROMLONG(0));
    EXPECT_EQ(TimeDigits(), (Digits{-1, 0, 1, 0}));
    Command(CMD_ELAPSED_TIME);
    EXPECT_EQ(Setting().TimeMode, 0);
    EXPECT_EQ(TimeDigits(), (Digits{-1, 0, 1, 0}));
    // The elapsed mode reaches the display only here: 1 second played shows 1, where the remaining
    // mode would show 9.
    Post(GUIM_TIME, MPFROMLONG(1));
    EXPECT_EQ(TimeDigits(), (Digits{-1, 0, 0, 1}));
}

TEST_F(MainCommands, MinimizeDisplayModeAndUnknownNumbers) {
    Start();
    const bool condensed = Setting().Condensed;
    Command(CMD_DISPLAY_MODE);
    EXPECT_NE(Setting().Condensed, condensed);
    // The second toggle restores the first mode, so the checks below run in the mode the player
    // started with.
    Command(CMD_DISPLAY_MODE);
    EXPECT_EQ(Setting().Condensed, condensed);

    ClearRecords();
    Command(999);  // default processing: nothing happens
    EXPECT_TRUE(Orders().empty());
    EXPECT_TRUE(Bitmaps().empty());
    EXPECT_EQ(PlaybackNow(), Playback::Stopped);

    Command(CMD_MINIMIZE);
    SWP frame;
    ASSERT_TRUE(WinQueryWindowPos(host->Frame(), &frame));
    // The field holds several flags, so only the minimize bit is tested.
    EXPECT_NE(frame.fl & SWP_MINIMIZE, 0u);
}

TEST_F(MainCommands, TheMenuCommandOpensTheMainMenuAtItsPlaceWithoutTheMouse) {
    Start();
    Command(CMD_MENU);
    ASSERT_TRUE(WinIsWindowVisible(State().MainMenu));
    POINTL at{130, 48};
    // The menu's point is given in the client window's coordinates, but the menu's position is
    // compared on the desktop, so the point is converted in place.
    WinMapWindowPoints(host->Client(), HWND_DESKTOP, &at, 1);
    SWP menu;
    ASSERT_TRUE(WinQueryWindowPos(State().MainMenu, &menu));
    EXPECT_EQ(menu.x, at.x);
    // The player stands low on the screen: the menu opens upward from the point.
    ASSERT_LT(at.y, menu.cy);
    // Presentation Manager counts y upward from the bottom, and a window's y is its lower edge.
    // With less room below the point than the menu is high, the menu stands on the point instead
    // of hanging from it.
    EXPECT_EQ(menu.y, at.y);
    host->Screen().Key(VK_ESC);
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_FALSE(WinIsWindowVisible(State().MainMenu));
}

TEST_F(MainCommands, ExitClosesThePlayer) {
    Start();
    host->Post(WM_COMMAND, MPFROMSHORT(CMD_EXIT));
    EXPECT_EQ(host->WaitForExit(), 0u);
    // The host is released only after its exit result has been read, since the wait goes through
    // it.
    host.reset();
}

}  // namespace
