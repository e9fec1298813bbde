// Scroll bars: what the owner hears for clicks on each part, thumb drags, keys and held
// presses, the numbers kept within their range, and the look.
#include "control_fixture.h"
#include "pm/scrollbar.h"

namespace pm::test {
namespace {

constexpr USHORT kId = 1210;
// Every bar is 16 pels wide and 160 long: arrows of 16, a shaft of 128 between them. With the
// range 0..10 and a thumb of half the shaft (64 pels), position p puts the thumb's start
// 16 + 6.4 p pels along the bar.
constexpr LONG kLength = 160, kBreadth = 16;

// Answers as an owner does: moves the bar by the command (a line 1, a page 3).
MRESULT MovingOwner(HWND hwnd, ULONG, MPARAM mp1, MPARAM mp2) {
    const HWND bar = WinWindowFromID(hwnd, SHORT1FROMMP(mp1));
    auto position = static_cast<SHORT>(SHORT1FROMMP(mp2));
    switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= 3; break;
    case SB_PAGEDOWN: position += 3; break;
    default: break;
    }
    WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(static_cast<USHORT>(position)), nullptr);
    return nullptr;
}

class ScrollBarTest : public ControlTest {
protected:
    void SetUp() override {
        vertical = Create(SBS_VERT, 20, 20, kBreadth, kLength);
        horizontal = Create(SBS_HORZ, 100, 20, kLength, kBreadth, kId + 1);
        for (const HWND bar : {vertical, horizontal}) {
            ASSERT_NE(bar, NULLHANDLE);
            SetBar(bar, 0, 0, 10);
            WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 20), nullptr);
        }
        Idle();
        Log().Clear();
    }
    HWND Create(ULONG style, LONG x, LONG y, LONG cx, LONG cy, USHORT id = kId) {
        return WinCreateWindow(owner, WC_SCROLLBAR, "", WS_VISIBLE | style, x, y, cx, cy, owner, HWND_TOP, id, nullptr, nullptr);
    }
    static void SetBar(HWND bar, SHORT position, SHORT first, SHORT last) {
        WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(position)),
                   MPFROM2SHORT(static_cast<USHORT>(first), static_cast<USHORT>(last)));
    }
    static LONG Position(HWND bar) { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, nullptr, nullptr))); }
    // A point `along` pels from the bar's start (top or left), in the middle of its breadth.
    static POINTL At(HWND bar, LONG along) {
        const bool horz = WinQueryWindowULong(bar, QWL_STYLE) & SBS_HORZ;
        return OnDesktop(bar, horz ? along : kBreadth / 2, horz ? kBreadth / 2 : kLength - 1 - along);
    }
    ULONG PixelAt(HWND bar, LONG along) const {
        POINTL p = At(bar, along);
        WinMapWindowPoints(HWND_DESKTOP, bar, &p, 1);
        return Pixel(bar, p.x, p.y);
    }
    void ClickAlong(HWND bar, LONG along) {
        const POINTL p = At(bar, along);
        desktop.Click(p.x, p.y);
        Idle();
    }
    // The scroll notifications the owner received since the last call.
    static std::vector<LoggedMessage> Scrolls() {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : Log().Take()) {
            if (m.msg == WM_VSCROLL || m.msg == WM_HSCROLL) out.push_back(m);
        }
        return out;
    }
    Expected Scroll(HWND bar, USHORT command, SHORT position) const {
        const bool horz = WinQueryWindowULong(bar, QWL_STYLE) & SBS_HORZ;
        return MsgP(owner, horz ? WM_HSCROLL : WM_VSCROLL, MPFROMSHORT(WinQueryWindowUShort(bar, QWS_ID)),
                    MPFROM2SHORT(static_cast<USHORT>(position), command));
    }

    HWND vertical = NULLHANDLE, horizontal = NULLHANDLE;
};

TEST_F(ScrollBarTest, AClickOnEachPartAsksTheOwnerAndMovesNothing) {
    // At position 5 the thumb runs from 48 to 112 along the bar.
    struct Case {
        LONG along;
        std::vector<USHORT> commands;
    };
    const std::vector<Case> cases = {
        {8, {SB_LINEUP, SB_ENDSCROLL}},         {30, {SB_PAGEUP, SB_ENDSCROLL}},
        {80, {SB_SLIDERPOSITION, SB_ENDSCROLL}}, {130, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {152, {SB_LINEDOWN, SB_ENDSCROLL}},
    };
    for (const HWND bar : {vertical, horizontal}) {
        SetBar(bar, 5, 0, 10);
        for (const Case& c : cases) {
            desktop.Advance(1000);   // no double clicks
            ClickAlong(bar, c.along);
            std::vector<Expected> want;
            for (const USHORT command : c.commands) want.push_back(Scroll(bar, command, 5));
            EXPECT_TRUE(SequenceMatches(Scrolls(), want)) << c.along;
            EXPECT_EQ(Position(bar), 5);
        }
    }
    // Neither bar has WS_TABSTOP: the focus stayed where it was.
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), vertical);
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), horizontal);
}

TEST_F(ScrollBarTest, ADraggedThumbTracksPositionsAndReportsWhereItWasLeft) {
    for (const HWND bar : {vertical, horizontal}) {
        SetBar(bar, 5, 0, 10);
        const POINTL grab = At(bar, 80);
        desktop.Press(grab.x, grab.y);
        // 8, 16 and 32 pels on: the thumb's start at 56, 64 and 80 stands for 6, 8 and 10.
        for (const LONG along : {88, 96, 112}) {
            const POINTL p = At(bar, along);
            desktop.MoveTo(p.x, p.y);
        }
        // Far beside the bar and past its end the thumb stays at the last position.
        const POINTL away = At(bar, 200);
        desktop.MoveTo(away.x + 60, away.y - 60);
        desktop.Release(away.x + 60, away.y - 60);
        Idle();
        EXPECT_TRUE(SequenceMatches(Scrolls(), {Scroll(bar, SB_SLIDERTRACK, 6), Scroll(bar, SB_SLIDERTRACK, 8),
                                                Scroll(bar, SB_SLIDERTRACK, 10), Scroll(bar, SB_SLIDERPOSITION, 10),
                                                Scroll(bar, SB_ENDSCROLL, 5)}));
        EXPECT_EQ(Position(bar), 5);   // the owner did not move it
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    }
}

TEST_F(ScrollBarTest, HeldArrowsRepeatWhileThePointerStaysOnThem) {
    React(owner, {WM_VSCROLL, MovingOwner});
    const POINTL arrow = At(vertical, 152);
    desktop.Press(arrow.x, arrow.y);
    Idle();
    desktop.Advance(399);
    EXPECT_EQ(Position(vertical), 1);
    desktop.Advance(1);
    EXPECT_EQ(Position(vertical), 2);
    desktop.Advance(50);
    EXPECT_EQ(Position(vertical), 3);
    // Off the arrow the run waits; back on it, it goes on.
    desktop.MoveTo(arrow.x + 40, arrow.y);
    desktop.Advance(500);
    EXPECT_EQ(Position(vertical), 3);
    desktop.MoveTo(arrow.x, arrow.y);
    desktop.Advance(50);
    desktop.Release(arrow.x, arrow.y);
    Idle();
    desktop.Advance(500);
    EXPECT_TRUE(SequenceMatches(Scrolls(), {Scroll(vertical, SB_LINEDOWN, 0), Scroll(vertical, SB_LINEDOWN, 1),
                                            Scroll(vertical, SB_LINEDOWN, 2), Scroll(vertical, SB_LINEDOWN, 3),
                                            Scroll(vertical, SB_ENDSCROLL, 4)}));
}

TEST_F(ScrollBarTest, AHeldShaftPagesUntilTheThumbReachesThePointer) {
    React(owner, {WM_VSCROLL, MovingOwner});
    // From position 0 (thumb 16..80) pages of 3 bring the thumb under 130 at position 9.
    const POINTL shaft = At(vertical, 130);
    desktop.Press(shaft.x, shaft.y);
    desktop.Advance(2000);
    desktop.Release(shaft.x, shaft.y);
    Idle();
    EXPECT_TRUE(SequenceMatches(Scrolls(), {Scroll(vertical, SB_PAGEDOWN, 0), Scroll(vertical, SB_PAGEDOWN, 3),
                                            Scroll(vertical, SB_PAGEDOWN, 6), Scroll(vertical, SB_ENDSCROLL, 9)}));
}

TEST_F(ScrollBarTest, KeysAskForLinesPagesAndTheEndsWhenTheBarHasTheFocus) {
    const HWND tabbed = Create(SBS_VERT | WS_TABSTOP, 300, 20, kBreadth, kLength, kId + 2);
    SetBar(tabbed, 4, -2, 10);
    SetBar(horizontal, 4, -2, 10);
    ClickAlong(tabbed, 80);   // the thumb: a click gives a WS_TABSTOP bar the focus
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), tabbed);
    Scrolls();
    struct Case {
        HWND bar;
        USHORT vkey;
        USHORT command;   // 0: left to the owner
        SHORT position;
    };
    for (const Case& c : {Case{tabbed, VK_UP, SB_LINEUP, 4}, Case{tabbed, VK_DOWN, SB_LINEDOWN, 4},
                          Case{tabbed, VK_PAGEUP, SB_PAGEUP, 4}, Case{tabbed, VK_PAGEDOWN, SB_PAGEDOWN, 4},
                          Case{tabbed, VK_HOME, SB_SLIDERPOSITION, -2}, Case{tabbed, VK_END, SB_SLIDERPOSITION, 10},
                          Case{tabbed, VK_LEFT, 0, 0}, Case{horizontal, VK_RIGHT, SB_LINERIGHT, 4},
                          Case{horizontal, VK_LEFT, SB_LINELEFT, 4}, Case{horizontal, VK_DOWN, 0, 0}}) {
        WinSetFocus(HWND_DESKTOP, c.bar);
        Idle();
        Scrolls();
        desktop.Key(c.vkey);
        Idle();
        std::vector<Expected> want;
        if (c.command) want = {Scroll(c.bar, c.command, c.position), Scroll(c.bar, SB_ENDSCROLL, 4)};
        EXPECT_TRUE(SequenceMatches(Scrolls(), want)) << c.vkey;
    }
}

TEST_F(ScrollBarTest, TheNumbersStayWithinTheRange) {
    struct Case {
        SHORT position, first, last;
        LONG wantPosition;
        SHORT wantFirst, wantLast;
    };
    for (const Case& c : {Case{50, 0, 10, 10, 0, 10}, Case{-5, -3, 3, -3, -3, 3}, Case{7, 5, 2, 5, 5, 5},
                          Case{-300, -400, -100, -300, -400, -100}}) {
        SetBar(vertical, c.position, c.first, c.last);
        EXPECT_EQ(Position(vertical), c.wantPosition) << c.position;
        EXPECT_EQ(WinSendMsg(vertical, SBM_QUERYRANGE, nullptr, nullptr),
                  MRFROM2SHORT(static_cast<USHORT>(c.wantFirst), static_cast<USHORT>(c.wantLast)));
    }
    SetBar(vertical, 0, 0, 10);
    WinSendMsg(vertical, SBM_SETPOS, MPFROMSHORT(static_cast<USHORT>(-100)), nullptr);
    EXPECT_EQ(Position(vertical), 0);
    WinSendMsg(vertical, SBM_SETPOS, MPFROMSHORT(11), nullptr);
    EXPECT_EQ(Position(vertical), 10);
    Idle();
    EXPECT_TRUE(Scrolls().empty());   // set by messages, not told
}

TEST_F(ScrollBarTest, TheThumbShowsTheVisibleShare) {
    Idle();
    const ULONG thumb = PixelAt(vertical, 40);   // position 0: the thumb runs 16..80
    const ULONG shaft = PixelAt(vertical, 120);
    ASSERT_NE(thumb, shaft);
    struct Case {
        USHORT visible, total;
        LONG along;   // the first pel past the thumb's end, at position 0
    };
    // A visible part larger than the whole fills the shaft; a tiny one keeps 12 pels.
    for (const Case& c : {Case{10, 20, 80}, Case{5, 20, 48}, Case{30, 20, 144}, Case{1, 1000, 28}}) {
        WinSendMsg(vertical, SBM_SETTHUMBSIZE, MPFROM2SHORT(c.visible, c.total), nullptr);
        Idle();
        EXPECT_EQ(PixelAt(vertical, c.along - 3), thumb) << c.visible << " of " << c.total;
        if (c.along < 144) {
            EXPECT_EQ(PixelAt(vertical, c.along + 2), shaft) << c.visible << " of " << c.total;
        }
    }
}

TEST_F(ScrollBarTest, ADisabledBarOrAnEmptyRangeShowsNoThumbAndIgnoresInput) {
    Idle();
    const ULONG shaft = PixelAt(vertical, 120);
    WinEnableWindow(vertical, FALSE);
    SetBar(horizontal, 0, 3, 3);
    Idle();
    for (const HWND bar : {vertical, horizontal}) {
        EXPECT_EQ(PixelAt(bar, 40), shaft);
        for (const LONG along : {8, 40, 130, 152}) {
            desktop.Advance(1000);
            ClickAlong(bar, along);
        }
    }
    WinSetFocus(HWND_DESKTOP, horizontal);
    desktop.Key(VK_RIGHT);
    Idle();
    EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ScrollBarTest, TheOwnerMayDestroyTheBarWhileAnArrowIsHeld) {
    React(owner, {WM_VSCROLL, [](HWND hwnd, ULONG, MPARAM mp1, MPARAM) {
                      WinDestroyWindow(WinWindowFromID(hwnd, SHORT1FROMMP(mp1)));
                      return MRESULT{};
                  }});
    const Expected first = Scroll(vertical, SB_LINEDOWN, 0);
    const POINTL arrow = At(vertical, 152);
    desktop.Press(arrow.x, arrow.y);
    Idle();
    desktop.Advance(1000);
    desktop.Release(arrow.x, arrow.y);
    Idle();
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, vertical));
    EXPECT_TRUE(SequenceMatches(Scrolls(), {first}));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

// Arrows are light buttons with a dark triangle pointing out of the bar; the thumb is dark
// and darker while held, outlined in the accent colour when the bar has the focus.
TEST_F(ScrollBarTest, Look) {
    const HWND tabbed = Create(SBS_VERT | WS_TABSTOP, 300, 20, kBreadth, kLength, kId + 2);
    SetBar(tabbed, 0, 0, 10);
    WinSendMsg(tabbed, SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 20), nullptr);
    Idle();
    const ULONG ink = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWTEXT, 0)) & 0xFFFFFF;
    const ULONG accent = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    const ULONG face = PixelAt(vertical, 2);
    const ULONG shaft = PixelAt(vertical, 120);
    const ULONG thumb = PixelAt(vertical, 40);
    EXPECT_NE(face, shaft);
    EXPECT_NE(thumb, shaft);
    EXPECT_NE(thumb, face);
    // The up arrow's tip is above the middle of its box, the down arrow's below.
    EXPECT_EQ(PixelAt(vertical, 7), ink);
    EXPECT_EQ(PixelAt(vertical, 4), face);
    EXPECT_EQ(PixelAt(vertical, 152), ink);
    EXPECT_EQ(PixelAt(vertical, 155), face);
    EXPECT_EQ(PixelAt(horizontal, 7), ink);
    // Held, the thumb darkens; with the focus it is outlined.
    const POINTL grab = At(vertical, 40);
    desktop.Press(grab.x, grab.y);
    Idle();
    EXPECT_NE(PixelAt(vertical, 40), thumb);
    desktop.Release(grab.x, grab.y);
    Idle();
    EXPECT_EQ(PixelAt(vertical, 40), thumb);
    WinSetFocus(HWND_DESKTOP, tabbed);
    Idle();
    POINTL edge{2, kLength - 1 - 40};   // the thumb's left edge, 2 pels in from the bar's side
    EXPECT_EQ(Pixel(tabbed, edge.x, edge.y), accent);
    ASSERT_TRUE(desktop.CaptureWindow(owner, CapturePath("scrollbars")));
}

}  // namespace
}  // namespace pm::test
