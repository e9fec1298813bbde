// Invalid regions, coalesced WM_PAINT, clipping of children and siblings (by pixels), the
// frame's background erase and what reaches the screen.
#include "message_log.h"
#include "pm/gpi.h"

namespace pm::test {
namespace {

// The colours are written as 0xRRGGBB, the form that LCOLF_RGB drawing takes, so a pixel read back
// can be compared with the same constant.
constexpr ULONG kRed = 0xFF0000;
constexpr ULONG kBlue = 0x0000FF;
constexpr ULONG kGreen = 0x00FF00;

// Draws outside WM_PAINT through WinGetPS, so what limits the fill is the clipping of the window
// itself and not an update region. The clipping tests depend on that. A failed ASSERT_NE leaves
// only this helper, and the calling test goes on.
void FillWhole(HWND hwnd, ULONG rgb) {
    const HPS hps = WinGetPS(hwnd);
    ASSERT_NE(hps, NULLHANDLE);
    // Switches the presentation space to RGB values. Without this, WinFillRect would take the
    // number as an index into the colour table.
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, static_cast<LONG>(rgb));
    WinReleasePS(hps);
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log() is shared by the tests and outlives the fixture, so each test starts by emptying
        // it, and TearDown switches logPaint off again for the tests that follow.
        Log().Clear();
        Log().logPaint = true;
        RegisterLogClass(desktop.Hab());
    }
    void TearDown() override { Log().logPaint = false; }

    // The WM_PAINTs logged since the last call.
    std::vector<HWND> Painted() {
        std::vector<HWND> out;
        // Take hands over the whole log, and messages other than WM_PAINT are dropped here.
        // Calling Painted() just to discard its result is how the tests get rid of the paints
        // caused by creating windows.
        for (const LoggedMessage& m : Log().Take()) {
            if (m.msg == WM_PAINT) out.push_back(m.hwnd);
        }
        return out;
    }

    pm::testing::Desktop desktop;
};

// Records the update rectangle that WinBeginPaint hands out.
RECTL g_update;
MRESULT RecordUpdate(HWND hwnd, ULONG, MPARAM, MPARAM) {
    // WinBeginPaint also validates the update region. Without it the window would stay invalid and
    // WM_PAINT would keep coming.
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &g_update);
    WinEndPaint(hps);
    return nullptr;
}

// WM_PAINT is produced only when no posted message is waiting, so WM_USER arrives first although
// it was posted after the first invalidation. The three rectangles reach the window as one
// bounding box: left and bottom 10 come from a, right 60 and top 70 from b, and c lies inside.
TEST_F(PaintTest, InvalidationsCoalesceIntoOnePaintAfterPostedMessages) {
    const HWND w = CreateLogWindow(HWND_DESKTOP, 0, 0, 200, 100);
    desktop.RunUntilIdle();
    Log().Clear();
    Reaction record{WM_PAINT, RecordUpdate};
    React(w, record);
    const RECTL a{10, 10, 20, 20}, b{50, 40, 60, 70}, c{15, 15, 30, 25};
    WinInvalidateRect(w, &a, FALSE);
    WinPostMsg(w, WM_USER, nullptr, nullptr);
    WinInvalidateRect(w, &b, FALSE);
    WinInvalidateRect(w, &c, FALSE);
    desktop.RunUntilIdle();
    EXPECT_SEQUENCE((std::vector<Expected>{Msg(w, WM_USER), Msg(w, WM_PAINT)}));
    EXPECT_EQ(g_update.xLeft, 10);
    EXPECT_EQ(g_update.yBottom, 10);
    EXPECT_EQ(g_update.xRight, 60);
    EXPECT_EQ(g_update.yTop, 70);
    RECTL none;
    EXPECT_FALSE(WinQueryUpdateRect(w, &none));
}

TEST_F(PaintTest, ValidatedAreaIsNotPaintedAndHiddenWindowsCollectNothing) {
    const HWND w = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100);
    const HWND hidden = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100, 0);
    desktop.RunUntilIdle();
    Painted();
    const RECTL part{0, 0, 50, 50};
    WinInvalidateRect(w, &part, FALSE);
    // A null rectangle stands for the whole window, so this takes back the 50 x 50 part
    // invalidated just before.
    WinValidateRect(w, nullptr, FALSE);
    WinInvalidateRect(hidden, nullptr, TRUE);
    desktop.RunUntilIdle();
    EXPECT_TRUE(Painted().empty());
}

// Without WS_CLIPCHILDREN the parent may draw over its children, so they must be repainted with it
// even when includeChildren is FALSE. With the style set, the flag alone decides.
TEST_F(PaintTest, ChildrenAreInvalidatedUnlessTheParentClipsThem) {
    struct Case {
        ULONG parentStyle;
        BOOL includeChildren;
        bool childPainted;
    };
    for (const Case& c : {Case{0, FALSE, true}, Case{WS_CLIPCHILDREN, FALSE, false}, Case{WS_CLIPCHILDREN, TRUE, true}}) {
        SCOPED_TRACE(::testing::Message() << "style " << c.parentStyle << " include " << c.includeChildren);
        const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100, WS_VISIBLE | c.parentStyle);
        const HWND child = CreateLogWindow(parent, 10, 10, 20, 20);
        desktop.RunUntilIdle();
        Painted();
        WinInvalidateRect(parent, nullptr, c.includeChildren);
        desktop.RunUntilIdle();
        const std::vector<HWND> painted = Painted();
        EXPECT_EQ(painted.front(), parent);
        EXPECT_EQ(std::count(painted.begin(), painted.end(), child), c.childPainted ? 1 : 0);
        // Takes the child along too, so the next case starts with no window left from this one.
        WinDestroyWindow(parent);
    }
}

// The child is filled first and the parent second, so the child's pixel shows whether the parent
// drew over it. Child point (5, 5) is desktop point 100 + 10 + 5 = 115 in both directions, which
// checks the same pixel by a second route.
TEST_F(PaintTest, ParentDrawingIsClippedToChildrenWithClipChildren) {
    for (ULONG style : {ULONG{0}, WS_CLIPCHILDREN}) {
        SCOPED_TRACE(style);
        const HWND parent = CreateLogWindow(HWND_DESKTOP, 100, 100, 100, 100, WS_VISIBLE | style);
        const HWND child = CreateLogWindow(parent, 10, 10, 20, 20);
        desktop.RunUntilIdle();
        FillWhole(child, kBlue);
        FillWhole(parent, kRed);
        desktop.RunUntilIdle();
        EXPECT_EQ(desktop.WindowPixel(parent, 5, 5), kRed);
        EXPECT_EQ(desktop.WindowPixel(child, 5, 5), style ? kBlue : kRed);
        EXPECT_EQ(desktop.DesktopPixel(115, 115), style ? kBlue : kRed);
        WinDestroyWindow(parent);
    }
}

// In the parent's coordinates the lower window covers 0 to 60 and the upper one 40 to 100, so they
// share 40 to 60. Upper point (5, 5) is parent point (45, 45), inside the overlap, while (30, 30)
// is (70, 70), outside it. The lower window must be filled last, or its clipping would not be
// tested.
TEST_F(PaintTest, LowerSiblingIsClippedByHigherOnesWithClipSiblings) {
    for (ULONG style : {ULONG{0}, WS_CLIPSIBLINGS}) {
        SCOPED_TRACE(style);
        const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100);
        const HWND lower = CreateLogWindow(parent, 0, 0, 60, 60, WS_VISIBLE | style);
        const HWND upper = CreateLogWindow(parent, 40, 40, 60, 60);   // created later: on top
        desktop.RunUntilIdle();
        FillWhole(upper, kBlue);
        FillWhole(lower, kGreen);
        desktop.RunUntilIdle();
        EXPECT_EQ(desktop.WindowPixel(lower, 10, 10), kGreen);
        EXPECT_EQ(desktop.WindowPixel(upper, 5, 5), style ? kBlue : kGreen);   // the overlap
        EXPECT_EQ(desktop.WindowPixel(upper, 30, 30), kBlue);
        WinDestroyWindow(parent);
    }
}

// The child reaches from 30 to 70 in a parent that ends at 50. Point (40, 40) lies in both and
// takes the child's later fill; (55, 55) lies in the child's rectangle only, and must still show
// the desktop background.
TEST_F(PaintTest, ChildIsClippedToItsParent) {
    const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 50, 50);
    const HWND child = CreateLogWindow(parent, 30, 30, 40, 40);
    desktop.RunUntilIdle();
    FillWhole(parent, kGreen);
    FillWhole(child, kRed);
    desktop.RunUntilIdle();
    EXPECT_EQ(desktop.WindowPixel(parent, 40, 40), kRed);
    EXPECT_EQ(desktop.DesktopPixel(55, 55), static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0)));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnce) {
    const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100);
    const HWND child = CreateLogWindow(parent, 10, 10, 20, 20);
    desktop.RunUntilIdle();
    Painted();
    WinInvalidateRect(parent, nullptr, TRUE);
    WinUpdateWindow(parent);
    // No message loop has run since the invalidation, so both paints came from inside
    // WinUpdateWindow, parent before child. The idle run afterwards finds nothing left to paint.
    EXPECT_EQ(Painted(), (std::vector<HWND>{parent, child}));
    desktop.RunUntilIdle();
    EXPECT_TRUE(Painted().empty());
}

// A frame's client that answers WM_ERASEBACKGROUND with TRUE gets its background filled
// (with its PP_BACKGROUNDCOLOR here); the frame draws its border around it.
MRESULT EraseClient(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_ERASEBACKGROUND) return MRFROMLONG(TRUE);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(PaintTest, FrameErasesItsClientAndDrawsItsBorder) {
    WinRegisterClass(desktop.Hab(), "EraseClient", EraseClient, 0, 0);
    ULONG flags = FCF_DLGBORDER;
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "EraseClient", "", 0, NULLHANDLE, 1, &client);
    ASSERT_NE(client, NULLHANDLE);
    ULONG yellow = 0xFFFF4E;
    WinSetPresParam(client, PP_BACKGROUNDCOLOR, sizeof yellow, &yellow);
    WinSetWindowPos(frame, HWND_TOP, 50, 60, 120, 80, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    desktop.RunUntilIdle();
    // The middle of the 120 x 80 frame, which belongs to the client. The next check, (51, 61), is
    // one pixel in from the frame's lower left corner and so on its border.
    EXPECT_EQ(desktop.DesktopPixel(50 + 60, 60 + 40), yellow);
    EXPECT_EQ(desktop.DesktopPixel(51, 61), static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_ACTIVEBORDER, 0)));
    ULONG grey = 0x808080;
    WinSetPresParam(frame, PP_INACTIVECOLOR, sizeof grey, &grey);
    // Moves the activation to a window far from the frame, so that nothing covers the border
    // pixel. The frame then has to redraw its border in its own inactive colour.
    WinSetActiveWindow(HWND_DESKTOP, CreateLogWindow(HWND_DESKTOP, 500, 500, 10, 10));
    desktop.RunUntilIdle();
    EXPECT_EQ(desktop.DesktopPixel(51, 61), grey);
}

}  // namespace
}  // namespace pm::test
