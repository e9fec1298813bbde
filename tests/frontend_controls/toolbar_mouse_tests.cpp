// Mouse button 1 on the bar as a user presses it: plain buttons, press-and-hold buttons,
// double clicks; button 2, and double clicks off the buttons, passed on to the forward target.
#include "toolbar_fixture.h"

namespace toolbar_test {
namespace {

using Commands = std::vector<USHORT>;

// Button 203 sends its press command 215 when it goes down and its own command 203 when it comes
// up. Sliding off and back while the mouse button is held counts as an up and a new down.
TEST_F(ToolBarTest, HeldSeekButtonGivesDownAndUpAroundEveryStretchOfHolding) {
    CreateBar();
    const ToolButton& seek = Button(203);
    const POINTL on = Centre(seek);
    // The bar is 26 high and the centre is at 12, so 40 pels up is 52, well outside it.
    const POINTL off{on.x, on.y + 40};  // above the bar, in the owner

    desktop.Press(on.x, on.y);
    desktop.RunUntilIdle();
    EXPECT_EQ(TakeCommands(), Commands{215});
    EXPECT_EQ(seek.State, ButtonState::Pressed);

    desktop.MoveTo(off.x, off.y);
    // The second move outside would reveal an up sent for each move instead of once for leaving.
    desktop.MoveTo(off.x + 5, off.y);
    desktop.RunUntilIdle();
    EXPECT_EQ(TakeCommands(), Commands{203}) << "leaving sends the up once";
    EXPECT_EQ(seek.State, ButtonState::Up);

    desktop.MoveTo(on.x, on.y);
    // Likewise, a further move on the button must not send a second down.
    desktop.MoveTo(on.x + 1, on.y);
    desktop.RunUntilIdle();
    EXPECT_EQ(TakeCommands(), Commands{215});
    EXPECT_EQ(seek.State, ButtonState::Pressed);

    desktop.Release(on.x + 1, on.y);
    desktop.RunUntilIdle();
    EXPECT_EQ(TakeCommands(), Commands{203});
    EXPECT_EQ(seek.State, ButtonState::Up);
    // The bar must give up the mouse capture on release, or later mouse input would still go to
    // it.
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(ToolBarTest, HeldSeekButtonReleasedElsewhereEndsWithOneUp) {
    CreateBar();
    const POINTL on = Centre(Button(204));
    // The up belongs to leaving the button, so the release over empty bar must not add another
    // 204.
    desktop.Drag(on, OffButtons());
    desktop.RunUntilIdle();
    EXPECT_EQ(TakeCommands(), (Commands{216, 204}));
}

// Plain buttons have no press command, so pressing sends nothing and the command depends on where
// the release happens. All cases run on one bar, and each must leave Play up for the next.
TEST_F(ToolBarTest, PlainButtonActsOnlyWhenReleasedOverItself) {
    CreateBar();
    const POINTL play = Centre(Button(200));
    const POINTL stop = Centre(Button(201));
    struct Case {
        const char* what;
        std::vector<POINTL> path;  // pressed at the first point, released at the last
        Commands expected;
    };
    const Case cases[] = {
        {"click", {play}, {200}},
        {"moved off, released elsewhere", {play, {play.x, play.y + 40}, {play.x + 30, play.y + 50}}, {}},
        {"released over another button", {play, stop}, {}},
        {"released over no button", {play, OffButtons()}, {}},
        {"moved off and back", {play, {play.x, play.y + 40}, play}, {200}},
        {"pressed over no button", {OffButtons(), play}, {}},
    };
    for (const Case& c : cases) {
        desktop.Press(c.path.front().x, c.path.front().y);
        // The path includes the pressing point, so the first move stays in place and the last one
        // puts the pointer where the release follows. A plain click has one point for all three.
        for (const POINTL& p : c.path) desktop.MoveTo(p.x, p.y);
        desktop.Release(c.path.back().x, c.path.back().y);
        desktop.RunUntilIdle();
        EXPECT_EQ(TakeCommands(), c.expected) << c.what;
        EXPECT_EQ(Button(200).State, ButtonState::Up) << c.what;
        desktop.Advance(1000);  // no double click with the next case
    }
}

// The second press of a double click on a button must neither repeat the command nor reach the
// owner.
TEST_F(ToolBarTest, DoubleClickOnAButtonGivesOneCommandAndOffTheButtonsGoesToTheForwardTarget) {
    CreateBar();
    const POINTL play = Centre(Button(200));
    desktop.DoubleClick(play.x, play.y);
    desktop.RunUntilIdle();
    std::vector<Received> received = TakeReceived();
    ASSERT_EQ(received.size(), 1u) << "one command, and the double click kept by the bar";
    EXPECT_EQ(received[0].msg, WM_COMMAND);
    EXPECT_EQ(SHORT1FROMMP(received[0].mp1), 200);

    // The gap of the first separator, right of "Seek forward".
    const POINTL gap{kOwnerX + 122, ownerY + 12};
    // The gap at 122 lies between the button that ends at 120 and the one that starts at 126; the
    // other point is right of the last button.
    for (const POINTL at : {gap, OffButtons()}) {
        // Keeps the first click here from pairing with the clicks before it.
        desktop.Advance(1000);
        desktop.DoubleClick(at.x, at.y);
        desktop.RunUntilIdle();
        received = TakeReceived();
        ASSERT_EQ(received.size(), 1u) << at.x;
        EXPECT_EQ(received[0].msg, WM_BUTTON1DBLCLK);
        EXPECT_EQ(SHORT1FROMMP(received[0].mp1), at.x - kOwnerX) << "in bar coordinates";
        EXPECT_EQ(SHORT2FROMMP(received[0].mp1), at.y - ownerY);
    }
}

TEST_F(ToolBarTest, ButtonTwoClicksAndDragsGoToTheForwardTargetInBarCoordinates) {
    CreateBar();
    // This point is over button 205, which covers 150 to 173, so button 2 is passed on from
    // buttons as well.
    const POINTL at{kOwnerX + 150, ownerY + 10};
    desktop.Click(at.x, at.y, 2);
    desktop.Drag(at, {at.x + 40, at.y + 40}, 2);
    desktop.RunUntilIdle();
    std::vector<ULONG> messages;
    for (const Received& r : TakeReceived()) {
        messages.push_back(r.msg);
        // The drag ends at 190, 50, but its message must carry the point where it began, as the
        // click does.
        EXPECT_EQ(SHORT1FROMMP(r.mp1), 150);
        EXPECT_EQ(SHORT2FROMMP(r.mp1), 10);
    }
    EXPECT_EQ(messages, (std::vector<ULONG>{WM_BUTTON2CLICK, WM_BUTTON2MOTIONSTART}));
}

}  // namespace
}  // namespace toolbar_test
