// The hint window: when it appears, where, and what hides it.
#include "toolbar_fixture.h"

namespace toolbar_test {
namespace {

// Reads the hint's frame and label out of the bar's state, so the helpers need CreateBar to have
// run.
class HintTest : public ToolBarTest {
protected:
    bool HintVisible() const { return WinIsWindowVisible(state->HintFrame) != FALSE; }
    std::string HintText() const {
        char text[64] = {};
        WinQueryWindowText(state->HintLabel, sizeof text, text);
        return text;
    }
    SWP HintPlace() const {
        SWP place;
        WinQueryWindowPos(state->HintFrame, &place);
        return place;
    }
    // Rests the pointer on a button until its hint shows.
    void RestOn(USHORT command) {
        const POINTL p = Centre(Button(command));
        desktop.MoveTo(p.x, p.y);
        desktop.Advance(750);
    }
};

TEST_F(HintTest, AppearsAfter750MsWithItsLowerEdge16PelsBelowTheButton) {
    CreateBar();
    const ToolButton& seek = Button(203);
    const POINTL p = Centre(seek);
    desktop.MoveTo(p.x, p.y);
    // 749 ms and then 1 ms more pin the delay from both sides.
    desktop.Advance(749);
    EXPECT_FALSE(HintVisible());
    desktop.Advance(1);
    ASSERT_TRUE(HintVisible());
    // The label puts a space in front of the text given with the button.
    EXPECT_EQ(HintText(), " Seek forward");
    const SWP place = HintPlace();
    EXPECT_EQ(place.x, kOwnerX + seek.X);
    // Coordinates grow upwards: with the button's lower edge at 100 the hint starts at 84 and,
    // being 20 high, ends at 104.
    EXPECT_EQ(place.y, ownerY + seek.Y - 16);
    EXPECT_EQ(place.cy, 20);
    EXPECT_GT(place.cx, 40);
    EXPECT_LT(place.cx, 120);
    EXPECT_EQ(desktop.WindowPixel(state->HintLabel, 1, 1), 0xFFFF4Eu) << "light yellow";
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner) << "the hint does not take the activation";
    desktop.CaptureDesktop(ZEPHTUN_BINARY_DIR "/tests/frontend_controls_hint.png");
}

TEST_F(HintTest, NearTheBottomOfTheScreenItGoesAbove) {
    // With the owner at 5, the usual place would be 5 - 16 = -11, below the screen, so the hint is
    // expected 32 pels higher, at 21.
    CreateBar(nullptr, 5);
    RestOn(200);
    ASSERT_TRUE(HintVisible());
    EXPECT_EQ(HintPlace().y, 5 + 32 - 16);
}

TEST_F(HintTest, NextButtonHidesItAndShowsItsOwn750MsAfterTheLastMove) {
    CreateBar();
    RestOn(200);
    ASSERT_TRUE(HintVisible());
    const POINTL stop = Centre(Button(201));
    desktop.MoveTo(stop.x, stop.y);
    desktop.RunUntilIdle();
    EXPECT_FALSE(HintVisible());
    desktop.Advance(500);
    // A move within the same button starts the wait again: 700 ms later the pointer has been on
    // Stop for 1200 ms, yet the hint may appear only after another 50.
    desktop.MoveTo(stop.x + 2, stop.y);
    desktop.Advance(700);
    EXPECT_FALSE(HintVisible());
    desktop.Advance(50);
    ASSERT_TRUE(HintVisible());
    EXPECT_EQ(HintText(), " Stop");
}

TEST_F(HintTest, LeavingTheBarHidesItWithin10Ms) {
    CreateBar();
    RestOn(207);
    ASSERT_TRUE(HintVisible());
    desktop.MoveTo(kOwnerX + 100, ownerY + 60);  // the owner gets this move, not the bar
    desktop.Advance(10);
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(state->HotItem, nullptr);
    // A long wait shows that the hint is gone for good and not just waiting for its delay again.
    desktop.Advance(2000);
    EXPECT_FALSE(HintVisible());
}

TEST_F(HintTest, NoHintWhileAButtonIsHeldButOneShownBeforeStays) {
    CreateBar();
    const POINTL play = Centre(Button(200));
    // The pointer has not rested here before the press, so no hint is up yet and holding must not
    // bring one.
    desktop.Press(play.x, play.y);
    desktop.Advance(2000);
    EXPECT_FALSE(HintVisible());
    desktop.Release(play.x, play.y);
    desktop.RunUntilIdle();

    const POINTL next = Centre(Button(205));
    RestOn(205);
    ASSERT_TRUE(HintVisible());
    // This time the hint is already showing when the button goes down, and the press must leave it
    // alone.
    desktop.Press(next.x, next.y);
    desktop.Advance(100);
    EXPECT_TRUE(HintVisible());
    desktop.Release(next.x, next.y);
    desktop.RunUntilIdle();
}

TEST_F(HintTest, OverNoButtonNoHint) {
    CreateBar();
    const POINTL gap = OffButtons();
    desktop.MoveTo(gap.x, gap.y);
    desktop.Advance(2000);
    EXPECT_FALSE(HintVisible());
}

}  // namespace
}  // namespace toolbar_test
