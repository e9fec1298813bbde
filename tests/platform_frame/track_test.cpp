// WinTrackRect as the main window uses it to be moved by dragging anywhere on it, with the
// keyboard, cancelled, and for a rectangle that is no window (an outline shows it).
#include <atomic>

#include "message_log.h"
#include "pm/frame.h"
#include "pm/track.h"
#include "rect_print.h"
#include "ui_fixture.h"

namespace pm::test {
namespace {

// The main window's way of moving itself: track the frame's outline on the desktop, then move
// the frame there.
std::atomic<BOOL> g_tracked{FALSE};
// The client runs this when a drag starts on it. WinTrackRect returns only when the tracking has
// ended, so the message is not answered until then. After a cancelled track the frame is not
// placed again.
MRESULT MoveMainWindow(HWND client, ULONG, MPARAM, MPARAM) {
    const HWND frame = WinQueryWindow(client, QW_PARENT);
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    TRACKINFO info;
    info.cxBorder = info.cyBorder = 1;
    info.cxGrid = info.cyGrid = 1;
    info.cxKeyboard = info.cyKeyboard = 8;
    // SWP holds a corner and a size, while tracking wants four edges.
    info.rclTrack = {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
    WinQueryWindowRect(HWND_DESKTOP, &info.rclBoundary);
    info.ptlMinTrackSize = {0, 0};
    info.ptlMaxTrackSize = {swp.cx, swp.cy};
    info.fs = TF_MOVE | TF_STANDARD | TF_ALLINBOUNDARY;
    g_tracked = WinTrackRect(HWND_DESKTOP, NULLHANDLE, &info);
    if (g_tracked) {
        // SWP_SIZE is not given, so the two zeros leave the size as it is.
        WinSetWindowPos(frame, HWND_TOP, info.rclTrack.xLeft, info.rclTrack.yBottom, 0, 0,
                        SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    }
    return MRFROMLONG(TRUE);
}

class TrackTest : public UiTest {
protected:
    void SetUp() override {
        OnUi([this] {
            RegisterLogClass(WinInitialize(0));
            ULONG flags = FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN;
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kLogClass, "Zephtun", 0, 0, 1, &client);
            WinSetWindowPos(frame, HWND_TOP, 300, 400, 260, 96, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
            // From here on, a drag begun anywhere on the client moves the frame.
            React(client, {WM_BUTTON1MOTIONSTART, MoveMainWindow});
        });
        Idle();
        g_tracked = FALSE;
    }

    // Tracks a rectangle from the keyboard on the UI thread; the call runs until Enter or Escape.
    void StartTracking(const RECTL& r) {
        // Reset before the call is started, so that a true value can only come from this run.
        done = false;
        // StartOnUi does not wait for the call to end, as the keys that end it have yet to come
        // from the test. The rectangle is captured by value because the lambda outlives this
        // function.
        StartOnUi([this, r] {
            TRACKINFO info;
            info.rclTrack = r;
            info.cxKeyboard = 10;
            info.cyKeyboard = 5;
            info.fs = TF_MOVE;
            result = WinTrackRect(HWND_DESKTOP, NULLHANDLE, &info);
            tracked = info.rclTrack;
            // Set last: once it is true, the result and the tracked rectangle are filled in.
            done = true;
        });
        Idle();
    }

    static int ShownTopLevels() {
        int n = 0;
        // Hidden windows are passed over, so the difference between two counts shows what has
        // appeared.
        for (HWND w = WinQueryWindow(HWND_DESKTOP, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) n += WinIsWindowVisible(w) ? 1 : 0;
        return n;
    }

    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    std::atomic<bool> done{false};
    std::atomic<BOOL> result{FALSE};
    RECTL tracked{};
};

TEST_F(TrackTest, DraggingTheClientMovesTheFrameWhileTheButtonIsHeld) {
    // The press at (350, 450) is inside the frame at (300, 400). Going to (400, 430) is an offset
    // of +50 and -20, which gives (350, 380); the last point makes it +70 and +20.
    desktop.Press(350, 450);
    desktop.MoveTo(400, 430);
    Idle();
    EXPECT_EQ(ScreenRect(frame), (RECTL{350, 380, 610, 476}));   // live, before the release
    desktop.MoveTo(420, 470);
    desktop.Release(420, 470);
    Idle();
    EXPECT_TRUE(g_tracked);
    EXPECT_EQ(ScreenRect(frame), (RECTL{370, 420, 630, 516}));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(TrackTest, TheFrameStaysOnTheScreen) {
    desktop.Drag({350, 450}, {-500, 3000});
    Idle();
    const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    EXPECT_EQ(ScreenRect(frame), (RECTL{0, cy - 96, 260, cy}));
}

TEST_F(TrackTest, ArrowKeysStepEnterEndsEscapeCancels) {
    // This is exactly the frame's own rectangle, and so the frame itself follows although no
    // window is named. Two steps of 10 to the right and one of 5 up lead to (320, 405).
    StartTracking({300, 400, 560, 496});
    desktop.Key(VK_RIGHT);
    desktop.Key(VK_RIGHT);
    desktop.Key(VK_UP);
    Idle();
    EXPECT_EQ(ScreenRect(frame), (RECTL{320, 405, 580, 501}));
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_TRUE(done);
    EXPECT_TRUE(result);
    EXPECT_EQ(tracked, (RECTL{320, 405, 580, 501}));

    // Starts from where the frame now stands, so that it is again recognized and Escape has a
    // place to put it back to.
    StartTracking({320, 405, 580, 501});
    desktop.Key(VK_LEFT);
    Idle();
    EXPECT_EQ(ScreenRect(frame).xLeft, 310);
    desktop.Key(VK_ESC);
    Idle();
    EXPECT_TRUE(done);
    EXPECT_FALSE(result);
    EXPECT_EQ(ScreenRect(frame), (RECTL{320, 405, 580, 501}));   // back where it started
}

TEST_F(TrackTest, ARectangleThatIsNoWindowShowsAnOutline) {
    const int before = ShownTopLevels();
    StartTracking({50, 60, 150, 120});
    // The outline adds four top-level windows, one for each side.
    EXPECT_EQ(ShownTopLevels(), before + 4);
    const ULONG outline = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0));
    // The upper edge 120 is exclusive, so y = 119 is the top row; x = 50 in the next check is the
    // leftmost column.
    EXPECT_EQ(ScreenPixel(desktop, 100, 119), outline);
    EXPECT_EQ(ScreenPixel(desktop, 50, 90), outline);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_EQ(ShownTopLevels(), before);
    EXPECT_TRUE(result);
    // One step down takes 5 from both y values. The result is reported, and the outline is gone by
    // then.
    EXPECT_EQ(tracked, (RECTL{50, 55, 150, 115}));
    EXPECT_EQ(ScreenRect(frame), (RECTL{300, 400, 560, 496}));   // no window moved
}

}  // namespace
}  // namespace pm::test
