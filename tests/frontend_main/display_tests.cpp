// What the main window shows, checked in its pixels: the time digits and colon drawn from the
// player's bitmaps, the toolbar's pictures in the active and inactive look, and captures of the
// window playing a tagged song in both display modes and both looks.
#include "main_fixture.h"
#include "controls/toolbar.h"
#include "core/engine_link.h"
#include "main_window/main_window.h"

namespace main_test {
namespace {

constexpr LONG kDigitX[] = {156, 174, 202, 220};

class DisplayTest : public MainWindowTest {
protected:
    Picture Resource(ULONG id, LONG width, LONG height) { return ResourcePicture(Screen().Hab(), id, width, height); }
    Picture BigDigit(int digit) { return Resource(650 + digit, 14, 29); }  // -1: the blank digit 649

    // Another program's window, made on the test's thread, takes the activation from the player.
    HWND OpenOtherWindow() {
        queue = WinCreateMsgQueue(Screen().Hab(), 0);
        other = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "other", WS_VISIBLE, 600, 500, 200, 100, NULLHANDLE,
                                HWND_TOP, 0, nullptr, nullptr);
        EXPECT_NE(other, NULLHANDLE);
        return other;
    }
    void TearDown() override {
        if (other != NULLHANDLE) WinDestroyWindow(other);
        if (queue != NULLHANDLE) WinDestroyMsgQueue(queue);
        MainWindowTest::TearDown();
    }

    // The player's toolbar pictures by command in the active look.
    static constexpr USHORT kStoppedPictures[][2] = {{200, 200}, {201, 212}, {202, 202}, {203, 203}, {204, 204},
                                                     {205, 205}, {206, 206}, {207, 207}, {208, 208}, {209, 209}};
    HMQ queue = NULLHANDLE;
    HWND other = NULLHANDLE;
};

TEST_F(DisplayTest, TimeDigitsAndColonAreDrawnFromTheDigitBitmaps) {
    struct Case {
        std::int32_t seconds;
        int digits[4];
        bool colon;
    };
    const Case cases[] = {
        {0, {-1, 0, 0, 0}, true},
        {59, {-1, 0, 5, 9}, false},
        {3600, {6, 0, 0, 0}, true},
        {6000, {1, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        Host().Post(GUIM_TIME, MPFROMLONG(c.seconds));
        Idle();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(PictureAt(Client(), kDigitX[k], 30, 14, 29), BigDigit(c.digits[k]))
                << c.seconds << " s, digit " << k + 1;
        }
        EXPECT_EQ(PictureAt(Client(), 193, 37, 4, 15), Resource(c.colon ? 601 : 600, 4, 15)) << c.seconds << " s";
    }
}

TEST_F(DisplayTest, InactiveLookSwitchesEveryButtonToTheSecondSetAndBack) {
    Setting().DimWhenInactive = 1;
    for (const auto& [command, picture] : kStoppedPictures) {
        EXPECT_EQ(ButtonPicture(command), Resource(picture, 21, 21)) << command;
    }
    WinSetActiveWindow(HWND_DESKTOP, OpenOtherWindow());
    Idle();
    EXPECT_EQ(State().InactiveLook, 1);
    for (const auto& [command, picture] : kStoppedPictures) {
        EXPECT_EQ(ButtonPicture(command), Resource(picture + 20, 21, 21)) << command;
    }
    EXPECT_EQ(Screen().WindowPixel(State().ToolbarWindow, 253, 25), 0x808080u) << "the bar is grey";

    WinSetActiveWindow(HWND_DESKTOP, Frame());
    Idle();
    EXPECT_EQ(State().InactiveLook, 0);
    for (const auto& [command, picture] : kStoppedPictures) {
        EXPECT_EQ(ButtonPicture(command), Resource(picture, 21, 21)) << command;
    }
}

TEST_F(DisplayTest, WithoutDimmingTheLookStaysActive) {
    Setting().DimWhenInactive = 0;
    WinSetActiveWindow(HWND_DESKTOP, OpenOtherWindow());
    Idle();
    EXPECT_EQ(State().InactiveLook, 0);
    EXPECT_EQ(ButtonPicture(200), Resource(200, 21, 21));
}

// A tagged song playing for 83 seconds with its title scrolling, in every mode and look.
TEST_F(DisplayTest, CapturesOfThePlayingWindow) {
    const SongFile& song = TaggedSong();
    PlayerState& state = State();
    state.Playing = true;
    state.Stopped = false;
    state.CurrentFile = HeapText::Copy(song.path);
    state.PendingFile = &state.CurrentFile;
    state.ShowPending = true;
    Host().Post(GUIM_STOP);
    Idle();
    WinSendMsg(state.ToolbarWindow, TBM_SETBITMAP, MPFROM2SHORT(200, 210), nullptr);
    WinSendMsg(state.ToolbarWindow, TBM_SETBITMAP, MPFROM2SHORT(201, 201), nullptr);
    Host().Post(GUIM_TIME, MPFROMLONG(83));
    Idle();
    Advance(2000 + 20 * 60);
    ASSERT_TRUE(state.Scrolling);
    EXPECT_EQ(state.ScrollOffset, 60);
    EXPECT_EQ(state.TimeDigits, (std::array<std::int16_t, 4>{-1, 1, 2, 3}));
    Capture("normal_active");

    WinSetActiveWindow(HWND_DESKTOP, OpenOtherWindow());
    Idle();
    Capture("normal_inactive");

    // The window on this thread gives the activation back before the player's input runs.
    WinSetActiveWindow(HWND_DESKTOP, Frame());
    const POINTL panel = OnScreen(100, 60);
    Screen().DoubleClick(panel.x, panel.y);
    Idle();
    EXPECT_TRUE(Setting().Condensed);
    Capture("condensed_active");
    WinSetActiveWindow(HWND_DESKTOP, other);
    Idle();
    Capture("condensed_inactive");
}

}  // namespace
}  // namespace main_test
