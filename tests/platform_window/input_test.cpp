// Mouse sequences (click, double click, drag, capture), keyboard to the focus window,
// focus and activation messages, moves made by the desktop.
#include <array>

#include "backend/backend.h"
#include "message_log.h"
#include "window/drag_services.h"
#include "window/hooks.h"

namespace pm::test {
namespace {

// Packs a point as mouse messages carry it in mp1, x in the low half and y in the high half. Going
// through USHORT keeps the low 16 bits, so a negative coordinate works too: -50 becomes 0xFFCE.
MPARAM At(LONG x, LONG y) { return MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)); }

// Each test gets a fresh desktop with a at (100, 200) and b at (300, 200), both 100 x 100.
// Subtracting those corners from a desktop point gives the coordinates expected in the messages.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        RegisterLogClass(desktop.Hab());
        // Two top-level windows side by side, the first one active.
        a = CreateLogWindow(HWND_DESKTOP, 100, 200, 100, 100);
        b = CreateLogWindow(HWND_DESKTOP, 300, 200, 100, 100);
        WinSetActiveWindow(HWND_DESKTOP, a);
        desktop.RunUntilIdle();
        // Creation and activation have logged messages of their own; dropping them lets a test's
        // table start with its first input.
        Log().Clear();
    }
    // The log without pointer moves.
    std::vector<LoggedMessage> Buttons() {
        std::vector<LoggedMessage> out;
        // Take empties the log, so the moves filtered out here are gone for later checks as well.
        // Focus and activation messages stay in the result.
        for (const LoggedMessage& m : Log().Take()) {
            if (m.msg != WM_MOUSEMOVE) out.push_back(m);
        }
        return out;
    }

    pm::testing::Desktop desktop;
    HWND a = NULLHANDLE;
    HWND b = NULLHANDLE;
};

TEST_F(InputTest, ClickGivesDownUpClickAtWindowCoordinates) {
    desktop.Click(110, 220);
    desktop.RunUntilIdle();
    // 110 - 100 = 10 and 220 - 200 = 20. Further moves before the press and the release are
    // allowed but not required. The extra parentheses keep the macro from splitting the list at
    // its commas.
    EXPECT_SEQUENCE((std::vector<Expected>{MsgP(a, WM_MOUSEMOVE, At(10, 20), MPFROM2SHORT(0, 0)),
                                           Optional(a, WM_MOUSEMOVE), MsgP(a, WM_BUTTON1DOWN, At(10, 20), MPFROM2SHORT(0, 0)),
                                           Optional(a, WM_MOUSEMOVE), MsgP(a, WM_BUTTON1UP, At(10, 20), MPFROM2SHORT(0, 0)),
                                           MsgP(a, WM_BUTTON1CLICK, At(10, 20), MPFROM2SHORT(0, 0))}));
}

TEST_F(InputTest, DoubleClickReplacesTheSecondPressAndNeedsQuickPresses) {
    desktop.DoubleClick(150, 250);
    desktop.RunUntilIdle();
    // The second press arrives as WM_BUTTON1DBLCLK in place of a WM_BUTTON1DOWN, and its release
    // brings no second click message.
    EXPECT_TRUE(SequenceMatches(Buttons(), {Msg(a, WM_BUTTON1DOWN), Msg(a, WM_BUTTON1UP), Msg(a, WM_BUTTON1CLICK),
                                            Msg(a, WM_BUTTON1DBLCLK), Msg(a, WM_BUTTON1UP)}));
    // A third press right after a double click starts afresh.
    desktop.Click(150, 250);
    // One past the double-click time, so the fourth press does not pair with the third and both
    // count as plain clicks.
    desktop.Advance(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 1);
    desktop.Click(150, 250);
    desktop.RunUntilIdle();
    EXPECT_TRUE(SequenceMatches(Buttons(), {Msg(a, WM_BUTTON1DOWN), Msg(a, WM_BUTTON1UP), Msg(a, WM_BUTTON1CLICK),
                                            Msg(a, WM_BUTTON1DOWN), Msg(a, WM_BUTTON1UP), Msg(a, WM_BUTTON1CLICK)}));
}

TEST_F(InputTest, DragPastTheThresholdStartsAndEndsMotionWithoutClick) {
    // Read from the system value, so the test holds for whatever distance the desktop uses.
    const LONG threshold = WinQuerySysValue(HWND_DESKTOP, SV_CXMOTIONSTART);
    desktop.Press(120, 230);
    desktop.MoveTo(120 + threshold, 230);   // not yet past it
    desktop.RunUntilIdle();
    // Moving by exactly the threshold is not a drag yet. This check also drains the log, move
    // included, so the next table begins with the motion start.
    EXPECT_TRUE(SequenceMatches(Buttons(), {Msg(a, WM_BUTTON1DOWN)}));
    desktop.MoveTo(150, 230);
    desktop.Release(160, 240);
    desktop.RunUntilIdle();
    // The motion start carries the point of the press, 120 - 100 = 20 and 230 - 200 = 30, not the
    // place where the pointer crossed the threshold. The release at (160, 240) first shows as a
    // move to (60, 40), then as button up and motion end; no click follows.
    EXPECT_SEQUENCE((std::vector<Expected>{MsgP(a, WM_BUTTON1MOTIONSTART, At(20, 30), MPFROM2SHORT(0, 0)),
                                           MsgP(a, WM_MOUSEMOVE, At(50, 30), MPFROM2SHORT(0, 0)),
                                           MsgP(a, WM_MOUSEMOVE, At(60, 40), MPFROM2SHORT(0, 0)),
                                           MsgP(a, WM_BUTTON1UP, At(60, 40), MPFROM2SHORT(0, 0)),
                                           MsgP(a, WM_BUTTON1MOTIONEND, At(60, 40), MPFROM2SHORT(0, 0))}));
}

TEST_F(InputTest, CaptureTakesThePointerOutsideTheWindow) {
    // A Reaction holds a plain function pointer, so the lambda can capture nothing and takes the
    // window from its argument.
    Reaction capture{WM_BUTTON1MOTIONSTART, [](HWND h, ULONG, MPARAM, MPARAM) {
                         WinSetCapture(HWND_DESKTOP, h);
                         return MRFROMLONG(TRUE);
                     }};
    React(a, capture);
    desktop.Drag({150, 250}, {350, 240});   // ends over b
    desktop.RunUntilIdle();
    // The drag ends over b, yet b must not see a single message, moves included.
    for (const LoggedMessage& m : Log().Take()) EXPECT_EQ(m.hwnd, a) << Name(m.msg);
    // Releasing the button does not end the capture; it lasts until the test sets it to
    // NULLHANDLE.
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), a);
    desktop.MoveTo(350, 150);   // left of and below a: negative y
    desktop.RunUntilIdle();
    // 350 - 100 = 250 and 150 - 200 = -50: with the capture held, coordinates stay relative to a
    // even outside it.
    EXPECT_SEQUENCE({MsgP(a, WM_MOUSEMOVE, At(250, -50), MPFROM2SHORT(0, 0))});
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    desktop.MoveTo(350, 240);
    desktop.RunUntilIdle();
    // Without the capture the window under the pointer gets the move again: 350 - 300 = 50, 240 -
    // 200 = 40.
    EXPECT_SEQUENCE({MsgP(b, WM_MOUSEMOVE, At(50, 40), MPFROM2SHORT(0, 0))});
}

TEST_F(InputTest, PressActivatesTheWindowsFrameAndDisabledWindowsGetNothing) {
    desktop.Press(350, 250);
    desktop.RunUntilIdle();
    // The old window loses focus and activation before the new one gains them, and the press comes
    // last, when b is already active. In WM_SETFOCUS mp1 names the other window and mp2 tells
    // whether the receiver gains the focus.
    EXPECT_TRUE(SequenceMatches(Buttons(), {MsgP(a, WM_SETFOCUS, MPFROMHWND(b), MPFROMLONG(FALSE)),
                                            MsgP(a, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(a)),
                                            MsgP(b, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(b)),
                                            MsgP(b, WM_SETFOCUS, MPFROMHWND(a), MPFROMLONG(TRUE)),
                                            Msg(b, WM_BUTTON1DOWN)}));
    desktop.Release(350, 250);
    desktop.RunUntilIdle();
    WinEnableWindow(a, FALSE);
    // Clears what the release and the disabling logged, so that the click alone is judged.
    Log().Clear();
    desktop.Click(150, 250);
    desktop.RunUntilIdle();
    // Checks the whole log instead of Buttons(), because a disabled window must not get pointer
    // moves either.
    EXPECT_TRUE(Log().Take().empty());
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
}

TEST_F(InputTest, ButtonTwoClickAndDragBecomeContextMenuAndBeginDrag) {
    desktop.Click(150, 250, 2);
    desktop.Drag({150, 250}, {180, 250}, 2);
    desktop.RunUntilIdle();
    // The drag's press follows the click quickly at the same point, so it comes as
    // WM_BUTTON2DBLCLK. Past the threshold the motion start is followed by WM_BEGINDRAG, and the
    // release then gives neither a click nor a second context menu.
    EXPECT_TRUE(SequenceMatches(Buttons(), {Msg(a, WM_BUTTON2DOWN), Msg(a, WM_BUTTON2UP), Msg(a, WM_BUTTON2CLICK),
                                            MsgP(a, WM_CONTEXTMENU, At(50, 50), MPFROM2SHORT(0, FALSE)),
                                            Msg(a, WM_BUTTON2DBLCLK), Msg(a, WM_BUTTON2MOTIONSTART),
                                            Msg(a, WM_BEGINDRAG), Msg(a, WM_BUTTON2UP), Msg(a, WM_BUTTON2MOTIONEND)}));
}

MPARAM CharMp1(USHORT fs, BYTE scancode = 0) {
    // Builds mp1 of WM_CHAR: flags in bits 0 to 15, a repeat count of 1 in bits 16 to 23, the scan
    // code from bit 24. Scan code 0x2D with no flags gives 0x2D010000.
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(fs) | (1u << 16) | (static_cast<std::uintptr_t>(scancode) << 24));
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndUnansweredOnesGoUpToTheParent) {
    const HWND child = CreateLogWindow(a, 10, 10, 20, 20);
    WinSetFocus(HWND_DESKTOP, child);
    Log().Clear();
    desktop.Key(0, 'x');
    desktop.Key(VK_TAB, 0, KC_SHIFT);
    desktop.Key(0, 'a', KC_CTRL);
    desktop.RunUntilIdle();
    const USHORT ch = KC_CHAR;
    // A release keeps the character in mp2 but has no KC_CHAR flag.
    const USHORT up = KC_KEYUP | KC_PREVDOWN;
    // Three keys, each pressed and released, each seen by the child and then by a, make twelve
    // entries. The child has no Reaction for WM_CHAR, so default processing hands it on to the
    // parent. Ctrl+a shows KC_CTRL without KC_CHAR.
    EXPECT_SEQUENCE((std::vector<Expected>{
        MsgP(child, WM_CHAR, CharMp1(ch), MPFROM2SHORT('x', 0)), MsgP(a, WM_CHAR, CharMp1(ch), MPFROM2SHORT('x', 0)),
        MsgP(child, WM_CHAR, CharMp1(up), MPFROM2SHORT('x', 0)), MsgP(a, WM_CHAR, CharMp1(up), MPFROM2SHORT('x', 0)),
        MsgP(child, WM_CHAR, CharMp1(KC_VIRTUALKEY | KC_SHIFT), MPFROM2SHORT(0, VK_TAB)),
        Msg(a, WM_CHAR), Msg(child, WM_CHAR), Msg(a, WM_CHAR),
        MsgP(child, WM_CHAR, CharMp1(KC_CTRL), MPFROM2SHORT('a', 0)), Msg(a, WM_CHAR),
        Msg(child, WM_CHAR), Msg(a, WM_CHAR)}));
    // The way back: CHARMSGFROMMP must split the packed values into the same fields, including the
    // scan code that the keys above leave at 0.
    const CHARMSG cm = CHARMSGFROMMP(CharMp1(KC_CHAR | KC_SCANCODE, 0x2D), MPFROM2SHORT('x', 0));
    EXPECT_EQ(cm.fs, KC_CHAR | KC_SCANCODE);
    EXPECT_EQ(cm.cRepeat, 1);
    EXPECT_EQ(cm.scancode, 0x2D);
    EXPECT_EQ(cm.chr, 'x');
}

TEST_F(InputTest, FocusMovesAndComesBackToTheFramesLastFocus) {
    const HWND child = CreateLogWindow(a, 10, 10, 20, 20);
    WinSetFocus(HWND_DESKTOP, child);
    WinSetActiveWindow(HWND_DESKTOP, b);
    Log().Clear();
    WinSetActiveWindow(HWND_DESKTOP, a);
    // Activating a gives the focus to child, which had it when a was left, and not to a itself.
    // The messages run from the loser to the winner, focus off before activation off, activation
    // on before focus on.
    EXPECT_SEQUENCE((std::vector<Expected>{MsgP(b, WM_SETFOCUS, MPFROMHWND(child), MPFROMLONG(FALSE)),
                                           MsgP(b, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(b)),
                                           MsgP(a, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(a)),
                                           MsgP(child, WM_SETFOCUS, MPFROMHWND(b), MPFROMLONG(TRUE))}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), child);
    WinDestroyWindow(child);
    // Destroying the focus window passes the focus to its parent; destroying the active window
    // below makes b active and gives it the focus.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
    WinDestroyWindow(a);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(InputTest, ActivatingByPositionMovesTheFocusAsSetActiveWindowDoes) {
    using Activation = void (*)(HWND);
    // The same checks run for both calls. The second passes neither SWP_MOVE nor SWP_SIZE, so its
    // zero position and size are ignored.
    const std::pair<const char*, Activation> ways[] = {
        {"WinSetActiveWindow", [](HWND w) { WinSetActiveWindow(HWND_DESKTOP, w); }},
        {"SWP_ACTIVATE", [](HWND w) { WinSetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE | SWP_ZORDER); }},
    };
    for (const auto& [name, activate] : ways) {
        SCOPED_TRACE(name);
        const HWND child = CreateLogWindow(a, 10, 10, 20, 20);
        WinSetFocus(HWND_DESKTOP, child);
        activate(b);
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
        Log().Clear();
        activate(a);
        EXPECT_SEQUENCE((std::vector<Expected>{MsgP(b, WM_SETFOCUS, MPFROMHWND(child), MPFROMLONG(FALSE)),
                                               MsgP(b, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(b)),
                                               MsgP(a, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(a)),
                                               MsgP(child, WM_SETFOCUS, MPFROMHWND(b), MPFROMLONG(TRUE))}));
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), child);
        // The next round creates its own child in a, so this one must not remain as the remembered
        // focus.
        WinDestroyWindow(child);
    }
}

TEST_F(InputTest, PreTranslateHookCanRewriteOrSwallow) {
    const int id = win::AddPreTranslateHook([](QMSG& m) {
        if (m.msg != WM_CHAR) return false;
        // Returning true drops the message. The release has to be dropped before the rewrite
        // below, or one key would give two WM_COMMANDs.
        if (CHARMSGFROMMP(m.mp1, m.mp2).fs & KC_KEYUP) return true;   // swallowed
        m.msg = WM_COMMAND;
        m.mp1 = MPFROMSHORT(300);
        return false;
    });
    WinSetFocus(HWND_DESKTOP, a);
    Log().Clear();
    desktop.Key(VK_F1);
    desktop.RunUntilIdle();
    // The hook changed msg and mp1 but left mp2 alone, so the command still carries the key's
    // VK_F1.
    EXPECT_SEQUENCE({MsgP(a, WM_COMMAND, MPFROMSHORT(300), MPFROM2SHORT(0, VK_F1))});
    // The hook is registered outside the fixture and would otherwise stay in place after this
    // test.
    win::RemovePreTranslateHook(id);
}

TEST_F(InputTest, FileDropReachesTheOutsideDragHandlerAsEnterOverDrop) {
    std::vector<backend::OutsideDrag> seen;
    win::SetOutsideDragHandler([&](const backend::OutsideDrag& drag) { seen.push_back(drag); });
    desktop.DropFiles(320, 230, {"/music/a.mp3", "/music/b c.mp3"});
    desktop.RunUntilIdle();
    // The handler refers to the local vector, so it is taken out before any assertion can leave
    // the test early.
    win::SetOutsideDragHandler(nullptr);
    using What = backend::OutsideDrag::What;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, What::Enter);
    // Paths arrive as file URIs with the space escaped as %20.
    EXPECT_EQ(seen[0].uris, (std::vector<std::string>{"file:///music/a.mp3", "file:///music/b%20c.mp3"}));
    EXPECT_EQ(seen[1].what, What::Over);
    EXPECT_EQ(seen[2].what, What::Drop);
    EXPECT_EQ(seen[2].pos.x, 320);
    EXPECT_EQ(seen[2].pos.y, 230);
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    EXPECT_EQ(pointer.x, 320) << "the pointer is where the drop was";
}

// The desktop's window manager moved a window: the backend reports the new place as input.
void DesktopMoves(HWND hwnd, const RECTL& rect) {
    backend::InputEvent event;
    event.kind = backend::InputEvent::Kind::Window;
    // The rectangle is in desktop coordinates, left, bottom, right, top: {600, 50, 700, 150} is a
    // 100 x 100 window at (600, 50).
    event.window = {hwnd, backend::WindowChange::What::Moved, rect};
    backend::DeliverInput(event);
}

TEST_F(InputTest, DesktopMoveIsTakenAsTheWindowsOwnMove) {
    const HWND child = CreateLogWindow(a, 10, 20, 30, 30);
    desktop.RunUntilIdle();
    Log().Clear();

    DesktopMoves(a, {600, 50, 700, 150});
    desktop.RunUntilIdle();
    // The size is unchanged, so there is a WM_MOVE but no WM_SIZE.
    EXPECT_SEQUENCE({Msg(a, WM_MOVE)});
    SWP swp{};
    ASSERT_TRUE(WinQueryWindowPos(a, &swp));
    EXPECT_EQ((std::array{swp.x, swp.y, swp.cx, swp.cy}), (std::array<LONG, 4>{600, 50, 100, 100}));
    // Its children and the pointer go with it.
    POINTL p{0, 0};
    // The child's origin on the desktop is the new corner of a plus its own offset: 600 + 10 = 610
    // and 50 + 20 = 70.
    WinMapWindowPoints(child, HWND_DESKTOP, &p, 1);
    EXPECT_EQ((std::array{p.x, p.y}), (std::array<LONG, 2>{610, 70}));
    // This point is 5 pels inside the child at its new place, so the hit test must use the moved
    // position.
    desktop.Click(615, 75);
    desktop.RunUntilIdle();
    EXPECT_TRUE(SequenceMatches(Buttons(), {Msg(child, WM_BUTTON1DOWN), Msg(child, WM_BUTTON1UP), Msg(child, WM_BUTTON1CLICK)}));

    // Told again where it is, or about a window that is not a top-level one: nothing happens.
    DesktopMoves(a, {600, 50, 700, 150});
    DesktopMoves(child, {0, 0, 30, 30});
    desktop.RunUntilIdle();
    EXPECT_SEQUENCE({});
    ASSERT_TRUE(WinQueryWindowPos(child, &swp));
    // The child's position is relative to its parent and still the one given at creation.
    EXPECT_EQ((std::array{swp.x, swp.y}), (std::array<LONG, 2>{10, 20}));
}

}  // namespace
}  // namespace pm::test
