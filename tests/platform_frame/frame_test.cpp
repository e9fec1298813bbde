// Frames with their decorations on a headless desktop, used as a user would: moved by the
// title bar, sized by the border, minimized, maximized, restored, closed from the system
// menu, activated by a click, drawn active and inactive.
#include <atomic>

#include "message_log.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "rect_print.h"
#include "ui_fixture.h"

namespace pm::test {
namespace {

// Gives a frame every part the mouse and menu tests act on: title bar, system menu, sizing border
// and both buttons.
constexpr ULONG kAllDecorations = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                                  FCF_TASKLIST | FCF_NOBYTEALIGN;

// Answers WM_CLOSE without any further handling, so the frame is still there afterwards and a test
// can close it more than once.
MRESULT SwallowClose(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }

// Halves are rounded by integer division; {100, 300, 500, 600} gives (300, 450).
POINTL Centre(const RECTL& r) { return {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2}; }

// Packs a size the way WM_SIZE carries the new one in its second parameter: width in the low half,
// height in the high half, each cut to 16 bits.
MPARAM Size(LONG cx, LONG cy) { return MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)); }

// Each test begins with frame a shown and active and with an empty log, so that what is logged
// later comes from the test's own actions.
class FrameTest : public UiTest {
protected:
    void SetUp() override {
        OnUi([this] { RegisterLogClass(WinInitialize(0)); });
        a = MakeFrame(kAllDecorations, "Playlist: \"Playlist.mpl\" - empty playlist", {100, 300, 500, 600}, &clientA);
        OnUi([this] { WinSetActiveWindow(HWND_DESKTOP, a); });
        // The messages of creating and activating the frame must be handled before the log is
        // cleared. Otherwise a late WM_SIZE or WM_ACTIVATE would turn up in a test that expects
        // none.
        Idle();
        Log().Clear();
    }

    // The client pointer must not be null here, since the reaction to WM_CLOSE is set through it.
    // The frame is shown but not activated, so the window that was active before remains so.
    HWND MakeFrame(ULONG flags, PCSZ title, const RECTL& r, HWND* client) {
        HWND frame = NULLHANDLE;
        OnUi([&] {
            ULONG fl = flags;
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fl, kLogClass, title, 0, 0, 0, client);
            React(*client, {WM_CLOSE, SwallowClose});
            WinSetWindowPos(frame, HWND_TOP, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                            SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
        });
        return frame;
    }

    RECTL Part(HWND frame, ULONG id) { return ScreenRect(WinWindowFromID(frame, id)); }
    // The middle of the minimize (0) or maximize (1) button.
    POINTL MinMaxButton(HWND frame, int index) {
        // Both buttons share one control, each taking half its width. For a control from x = 400
        // to 440, index 0 gives 410 and index 1 gives 430.
        const RECTL r = Part(frame, FID_MINMAX);
        const LONG w = (r.xRight - r.xLeft) / 2;
        return {r.xLeft + w * index + w / 2, (r.yBottom + r.yTop) / 2};
    }

    // The client's messages of one kind.
    std::vector<LoggedMessage> Of(HWND hwnd, std::initializer_list<ULONG> msgs) {
        // Takes the whole log, including the messages that are then filtered out. A later call
        // sees only what has arrived since, so kinds that are to be compared together must be
        // asked for in one call.
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : Log().Take()) {
            if (m.hwnd == hwnd && std::find(msgs.begin(), msgs.end(), m.msg) != msgs.end()) out.push_back(m);
        }
        return out;
    }

    HWND a = NULLHANDLE;
    HWND clientA = NULLHANDLE;
};

TEST_F(FrameTest, DecorationsFollowTheFlagsAndTheClientFillsTheRest) {
    // The three booleans say which controls must exist; the border is the width expected on all
    // four sides.
    struct Case {
        const char* name;
        ULONG flags;
        bool title, sysmenu, minmax;
        LONG border;
    };
    const LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    const Case cases[] = {
        {"everything", kAllDecorations, true, true, true, WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER)},
        {"main window: dialog border only", FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON | FCF_AUTOICON,
         false, false, false, WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME)},
        {"hint window: thin border", FCF_BORDER, false, false, false, WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER)},
        {"notebook: no min/max", FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_TASKLIST | FCF_SHELLPOSITION, true,
         true, false, WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND client = NULLHANDLE;
        const HWND frame = MakeFrame(c.flags, "Test", {50, 50, 350, 250}, &client);
        EXPECT_EQ(WinWindowFromID(frame, FID_TITLEBAR) != NULLHANDLE, c.title);
        EXPECT_EQ(WinWindowFromID(frame, FID_SYSMENU) != NULLHANDLE, c.sysmenu);
        EXPECT_EQ(WinWindowFromID(frame, FID_MINMAX) != NULLHANDLE, c.minmax);
        // One of the three controls is enough to take up the title row, and the row is subtracted
        // once however many there are. Without them the client reaches up to the border.
        const bool row = c.title || c.sysmenu || c.minmax;
        const RECTL f = ScreenRect(frame);
        EXPECT_EQ(ScreenRect(client), (RECTL{f.xLeft + c.border, f.yBottom + c.border, f.xRight - c.border,
                                             f.yTop - c.border - (row ? title : 0)}));
        RECTL computed = f;
        // TRUE turns the frame's rectangle into the client's. The next call takes that result and
        // must lead back to the frame, so the two directions are checked as inverses.
        WinCalcFrameRect(frame, &computed, TRUE);
        EXPECT_EQ(computed, ScreenRect(client));
        WinCalcFrameRect(frame, &computed, FALSE);
        EXPECT_EQ(computed, f);
        if (c.title) {
            // The row has no gaps: system menu, title bar and buttons touch from left to right,
            // and the client begins right below the bar.
            const RECTL bar = Part(frame, FID_TITLEBAR);
            EXPECT_EQ(bar.yTop, f.yTop - c.border);
            EXPECT_EQ(bar.yBottom, ScreenRect(client).yTop);
            if (c.sysmenu) {
                EXPECT_EQ(Part(frame, FID_SYSMENU).xRight, bar.xLeft);
            }
            if (c.minmax) {
                EXPECT_EQ(Part(frame, FID_MINMAX).xLeft, bar.xRight);
            }
        }
        // All rows use the same rectangle, so each frame is gone before the next one is made.
        OnUi([&] { WinDestroyWindow(frame); });
    }
}

TEST_F(FrameTest, DraggingTheTitleBarMovesTheFrameLive) {
    const RECTL before = ScreenRect(a);
    const POINTL grip = Centre(Part(a, FID_TITLEBAR));
    desktop.Press(grip.x, grip.y);
    // The y axis points up, so subtracting 20 moves the pointer down.
    desktop.MoveTo(grip.x + 30, grip.y - 20);
    Idle();
    EXPECT_EQ(ScreenRect(a).xLeft, before.xLeft + 30);   // the frame follows while the button is held
    // Both moves are offsets from the grip. The frame must end 60 to the right of its start, not
    // 30 + 60, so steps that add up wrongly would show here.
    desktop.MoveTo(grip.x + 60, grip.y - 40);
    desktop.Release(grip.x + 60, grip.y - 40);
    Idle();
    const RECTL after = ScreenRect(a);
    EXPECT_EQ(after.xLeft, before.xLeft + 60);
    EXPECT_EQ(after.yBottom, before.yBottom - 40);
    EXPECT_EQ(after.xRight - after.xLeft, before.xRight - before.xLeft);
    // A pure move must not tell the client of a new size.
    EXPECT_TRUE(Of(clientA, {WM_SIZE}).empty());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(FrameTest, TheTitleBarStaysWithinReach) {
    const POINTL grip = Centre(Part(a, FID_TITLEBAR));
    // The pointer goes far beyond the top, but the frame stops when its upper edge meets that of
    // the screen.
    desktop.Drag(grip, {grip.x, 2000});   // far above the screen
    Idle();
    EXPECT_EQ(ScreenRect(a).yTop, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
}

TEST_F(FrameTest, DraggingTheBorderSizesTheFrameAndTheClientHearsOfIt) {
    const RECTL before = ScreenRect(a);
    const LONG border = WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
    // A point within the right border, at half height to stay clear of the corners. The right edge
    // is exclusive, hence the extra 1: a border of 4 gives a point 3 left of it.
    const POINTL rightEdge{before.xRight - border / 2 - 1, (before.yBottom + before.yTop) / 2};
    desktop.MoveTo(rightEdge.x, rightEdge.y);
    Idle();
    EXPECT_EQ(desktop.PointerShape(), SPTR_SIZEWE);
    // The pointer also goes up by 50, to show that a side edge follows only the horizontal part;
    // top and bottom stay the same.
    desktop.Drag(rightEdge, {rightEdge.x + 80, rightEdge.y + 50});
    Idle();
    RECTL after = ScreenRect(a);
    EXPECT_EQ(after, (RECTL{before.xLeft, before.yBottom, before.xRight + 80, before.yTop}));
    const RECTL client = ScreenRect(clientA);
    const std::vector<LoggedMessage> sizes = Of(clientA, {WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    // Sizing may send several WM_SIZE messages on the way; only the last one has to match the
    // final client.
    EXPECT_EQ(sizes.back().mp2, Size(client.xRight - client.xLeft, client.yTop - client.yBottom));

    // The lower-right corner moves two edges; the frame never gets smaller than its decorations.
    const POINTL corner{after.xRight - 2, after.yBottom + 2};
    // Two pixels in from both edges, where the pointer has to show the diagonal shape instead of
    // the horizontal one.
    desktop.MoveTo(corner.x, corner.y);
    Idle();
    EXPECT_EQ(desktop.PointerShape(), SPTR_SIZENWSE);
    // Goes far past the opposite corner. The left and upper edges must hold while the other two
    // stop at the smallest size, instead of the frame being pushed along or turned inside out.
    desktop.Drag(corner, {corner.x - 2000, corner.y + 2000});
    Idle();
    after = ScreenRect(a);
    EXPECT_EQ(after.xLeft, before.xLeft);
    EXPECT_EQ(after.yTop, before.yTop);
    // The width is checked as a lower bound: both borders, the buttons and 60 more. The height is
    // exact, a title row between two borders, which leaves the client none.
    EXPECT_GE(after.xRight - after.xLeft, 2 * border + (Part(a, FID_MINMAX).xRight - Part(a, FID_MINMAX).xLeft) + 60);
    EXPECT_EQ(after.yTop - after.yBottom, WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + 2 * border);
}

TEST_F(FrameTest, MinimizeMaximizeAndRestoreByTheButtons) {
    const RECTL normal = ScreenRect(a);
    const POINTL maximize = MinMaxButton(a, 1);
    desktop.Click(maximize.x, maximize.y);
    Idle();
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // Maximized means the whole screen, with the frame's borders inside it.
    EXPECT_EQ(ScreenRect(a), (RECTL{0, 0, cx, cy}));
    EXPECT_TRUE(WinQueryWindowULong(a, QWL_STYLE) & WS_MAXIMIZED);
    const RECTL client = ScreenRect(clientA);
    std::vector<LoggedMessage> sizes = Of(clientA, {WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().mp2, Size(client.xRight - client.xLeft, client.yTop - client.yBottom));
    // A maximized frame stays put when its title bar is dragged.
    const POINTL grip = Centre(Part(a, FID_TITLEBAR));
    // A drag that would move a normal frame by 100 in both directions must change nothing here.
    desktop.Drag(grip, {grip.x - 100, grip.y - 100});
    Idle();
    EXPECT_EQ(ScreenRect(a), (RECTL{0, 0, cx, cy}));

    // The position is asked for again, because the buttons moved with the frame's right edge when
    // it was maximized.
    const POINTL restore = MinMaxButton(a, 1);   // the same button now restores
    desktop.Click(restore.x, restore.y);
    Idle();
    EXPECT_EQ(ScreenRect(a), normal);

    const POINTL minimize = MinMaxButton(a, 0);
    desktop.Click(minimize.x, minimize.y);
    Idle();
    EXPECT_TRUE(WinQueryWindowULong(a, QWL_STYLE) & WS_MINIMIZED);
    // A minimized frame is hidden altogether, and it must not remain the active window.
    EXPECT_FALSE(WinIsWindowVisible(a));
    EXPECT_NE(WinQueryActiveWindow(HWND_DESKTOP), a);
    // Neither SWP_MOVE nor SWP_SIZE is given, so the zeros do not count; the rectangle comes from
    // what the frame kept before it was minimized.
    OnUi([this] { WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE); });
    Idle();
    EXPECT_TRUE(WinIsWindowVisible(a));
    EXPECT_EQ(ScreenRect(a), normal);
}

TEST_F(FrameTest, DoubleClickOnTheTitleBarMaximizesAndRestores) {
    const RECTL normal = ScreenRect(a);
    const POINTL grip = Centre(Part(a, FID_TITLEBAR));
    desktop.DoubleClick(grip.x, grip.y);
    Idle();
    EXPECT_TRUE(WinQueryWindowULong(a, QWL_STYLE) & WS_MAXIMIZED);
    // The title bar is now at the top of the screen, so the old point would miss it.
    const POINTL again = Centre(Part(a, FID_TITLEBAR));
    // Lets time pass, so that the next clicks are not counted together with the first pair.
    desktop.Advance(1000);
    desktop.DoubleClick(again.x, again.y);
    Idle();
    EXPECT_EQ(ScreenRect(a), normal);
}

TEST_F(FrameTest, CloseFromTheSystemMenuReachesTheClient) {
    const HWND sysmenu = WinWindowFromID(a, FID_SYSMENU);
    const POINTL icon = Centre(ScreenRect(sysmenu));
    desktop.Click(icon.x, icon.y);
    Idle();
    // The menu hangs below the icon, its items enabled by what the frame can do now.
    const HWND top = WinQueryWindow(HWND_DESKTOP, QW_TOP);
    // The opened menu is expected to be the topmost window of the desktop, which is how the test
    // finds it.
    ASSERT_TRUE(WinIsWindowVisible(top));
    EXPECT_EQ(ScreenRect(top).yTop, ScreenRect(sysmenu).yBottom);
    const auto disabled = [&](USHORT command) {
        // The answer is masked to the one attribute asked for, so anything but zero means
        // disabled.
        return LONGFROMMR(WinSendMsg(sysmenu, MM_QUERYITEMATTR, MPFROM2SHORT(command, FALSE), MPFROMSHORT(MIA_DISABLED))) != 0;
    };
    // The frame is at its normal size, so there is nothing to restore and the other commands are
    // open.
    EXPECT_TRUE(disabled(SC_RESTORE));
    EXPECT_FALSE(disabled(SC_MOVE));
    EXPECT_FALSE(disabled(SC_SIZE));
    EXPECT_FALSE(disabled(SC_MINIMIZE));
    EXPECT_FALSE(disabled(SC_MAXIMIZE));
    EXPECT_FALSE(disabled(SC_CLOSE));
    // Drops what opening the menu caused, so that the match below covers only the choice itself.
    Log().Clear();
    desktop.Key(0, 'c');   // ~Close
    Idle();
    EXPECT_FALSE(WinIsWindowVisible(top));
    // WM_COMMAND is asked for as well, so the match would fail if the choice also reached the
    // client as an ordinary command.
    EXPECT_TRUE(SequenceMatches(Of(clientA, {WM_CLOSE, WM_COMMAND}), {Msg(clientA, WM_CLOSE)}));

    // The pointer does it too: press on the icon, release on Close.
    desktop.Advance(1000);   // not a double click
    desktop.Press(icon.x, icon.y);
    Idle();
    const RECTL menu = ScreenRect(WinQueryWindow(HWND_DESKTOP, QW_TOP));
    // A point 12 above the menu's lower edge lies on its last item, which must be Close.
    desktop.MoveTo(menu.xLeft + 20, menu.yBottom + 12);
    desktop.Release(menu.xLeft + 20, menu.yBottom + 12);
    Idle();
    EXPECT_TRUE(SequenceMatches(Of(clientA, {WM_CLOSE, WM_COMMAND}), {Msg(clientA, WM_CLOSE)}));
}

TEST_F(FrameTest, KeyboardMoveFromTheSystemMenu) {
    const RECTL before = ScreenRect(a);
    const POINTL icon = Centre(Part(a, FID_SYSMENU));
    desktop.Click(icon.x, icon.y);
    desktop.Key(0, 'm');   // ~Move
    desktop.Key(VK_RIGHT);
    desktop.Key(VK_RIGHT);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_NEWLINE);
    Idle();
    // Each arrow key moves the frame by 8: two to the right give 16, one down takes 8 from both y
    // values. Enter then ends the move and frees the mouse.
    EXPECT_EQ(ScreenRect(a), (RECTL{before.xLeft + 16, before.yBottom - 8, before.xRight + 16, before.yTop - 8}));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(FrameTest, ClickActivatesAndTheTitleBarsShowIt) {
    HWND clientB = NULLHANDLE;
    // Stands to the right of frame a, from x = 560 against a's right edge at 500. Neither covers
    // the other, so the clicks and the pixels read below are certain to hit the frame meant.
    const HWND b = MakeFrame(kAllDecorations, "Settings", {560, 300, 900, 600}, &clientB);
    Idle();
    Log().Clear();
    desktop.Click(700, 400);   // into b's client
    Idle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
    // The client hears of its own frame: FALSE for losing activation, with frame a as the second
    // parameter.
    EXPECT_TRUE(SequenceMatches(Of(clientA, {WM_ACTIVATE}), {MsgP(clientA, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(a))}));
    const ULONG activeTitle = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_ACTIVETITLE, 0));
    const ULONG inactiveTitle = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_INACTIVETITLE, 0));
    const RECTL titleA = Part(a, FID_TITLEBAR), titleB = Part(b, FID_TITLEBAR);
    // Read close to the bar's upper right corner, to keep away from the title text.
    EXPECT_EQ(ScreenPixel(desktop, titleA.xRight - 3, titleA.yTop - 3), inactiveTitle);
    EXPECT_EQ(ScreenPixel(desktop, titleB.xRight - 3, titleB.yTop - 3), activeTitle);
    desktop.Click(300, 400);   // back into a
    Idle();
    // The earlier call emptied the log, so only the message of coming back is left to match.
    EXPECT_TRUE(SequenceMatches(Of(clientA, {WM_ACTIVATE}), {MsgP(clientA, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(a))}));
    EXPECT_EQ(ScreenPixel(desktop, titleA.xRight - 3, titleA.yTop - 3), activeTitle);
}

TEST_F(FrameTest, InactiveBorderTakesItsColourFromThePresParam) {
    HWND clientB = NULLHANDLE;
    const HWND b = MakeFrame(FCF_DLGBORDER, "", {560, 300, 820, 396}, &clientB);
    ULONG grey = 0x808080;
    OnUi([&] {
        // The colour is set before the frame is activated, so the first pixel shows that an active
        // border does not use it.
        WinSetPresParam(b, PP_INACTIVECOLOR, sizeof grey, &grey);
        WinSetActiveWindow(HWND_DESKTOP, b);
    });
    Idle();
    // The frame begins at x = 560, so 561 is in its left border; y = 350 lies between its lower
    // edge 300 and upper edge 396.
    const ULONG active = ScreenPixel(desktop, 561, 350);
    EXPECT_NE(active, grey);
    OnUi([&] { WinSetActiveWindow(HWND_DESKTOP, a); });
    Idle();
    EXPECT_EQ(ScreenPixel(desktop, 561, 350), grey);
}

TEST_F(FrameTest, AFrameWithoutClientIsFilledWithItsOwnBackgroundColourNotAnInheritedOne) {
    HWND b = NULLHANDLE;
    ULONG blue = 0x336699, paper = 0xDCDCDC;
    OnUi([&] {
        ULONG fl = FCF_DLGBORDER;
        // With neither a client class nor a place for its handle, the frame itself has to paint
        // its inside.
        b = WinCreateStdWindow(HWND_DESKTOP, 0, &fl, nullptr, "", 0, 0, 0, nullptr);
        // Presentation parameters can be inherited from an owner. Frame a is therefore made the
        // owner and given a blue background, which must not show up in b.
        WinSetOwner(b, a);
        WinSetPresParam(a, PP_BACKGROUNDCOLOR, sizeof blue, &blue);
        WinSetWindowPos(b, HWND_TOP, 560, 300, 260, 96, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
    });
    Idle();
    // Only the three colour bytes are kept, to compare with a pixel from the screen.
    const ULONG dialog = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0)) & 0xFFFFFF;
    // The frame covers x 560 to 820 and y 300 to 396, so this point is near its middle, well
    // inside the border.
    EXPECT_EQ(ScreenPixel(desktop, 690, 350), dialog);
    // A colour set on the frame itself does count, and it must be painted without any further
    // request from the test.
    OnUi([&] { WinSetPresParam(b, PP_BACKGROUNDCOLOR, sizeof paper, &paper); });
    Idle();
    EXPECT_EQ(ScreenPixel(desktop, 690, 350), paper);
}

TEST_F(FrameTest, CaptureOfActiveAndInactiveFrames) {
    HWND clientB = NULLHANDLE;
    const HWND b = MakeFrame(kAllDecorations, "Settings (inactive)", {560, 300, 900, 600}, &clientB);
    OnUi([&] { WinSetActiveWindow(HWND_DESKTOP, a); });
    Idle();
    // Makes sure the picture really shows both states, before it is captured. The capture itself
    // is only checked for success.
    EXPECT_NE(ScreenPixel(desktop, Part(a, FID_TITLEBAR).xRight - 2, Part(a, FID_TITLEBAR).yTop - 2),
              ScreenPixel(desktop, Part(b, FID_TITLEBAR).xRight - 2, Part(b, FID_TITLEBAR).yTop - 2));
    EXPECT_TRUE(desktop.CaptureDesktop(CapturePath("frames_active_inactive")));
}

}  // namespace
}  // namespace pm::test
