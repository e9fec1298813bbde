// Sending and posting, blocking loops woken from other threads, nested loops, WM_QUIT,
// and calls on bad handles.
#include <atomic>
#include <thread>

#include "message_log.h"
#include "window/manager.h"

namespace pm::test {
namespace {

// Numbers above WM_USER belong to the application, so default processing and the desktop do not
// send them on their own.
constexpr ULONG kFirst = WM_USER + 1;
constexpr ULONG kSecond = WM_USER + 2;
constexpr ULONG kThird = WM_USER + 3;

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        RegisterLogClass(desktop.Hab());
        hwnd = CreateLogWindow(HWND_DESKTOP, 10, 10, 100, 50);
        ASSERT_NE(hwnd, NULLHANDLE);
        // Lets the messages of creating and showing the window run out before the log is cleared.
        desktop.RunUntilIdle();
        Log().Clear();
    }

    pm::testing::Desktop desktop;
    HWND hwnd = NULLHANDLE;
};

TEST_F(MessagesTest, SendRunsAtOncePostWaitsForTheLoopInOrder) {
    WinPostMsg(hwnd, kFirst, MPFROMLONG(1), nullptr);
    WinSendMsg(hwnd, kSecond, MPFROMLONG(2), nullptr);
    WinPostMsg(hwnd, kThird, MPFROMLONG(3), nullptr);
    // Checked before the loop runs: the sent message has been handled already, though one was
    // posted ahead of it.
    EXPECT_SEQUENCE({MsgP(hwnd, kSecond, MPFROMLONG(2), nullptr)});
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
    EXPECT_SEQUENCE((std::vector<Expected>{MsgP(hwnd, kFirst, MPFROMLONG(1), nullptr),
                                           MsgP(hwnd, kThird, MPFROMLONG(3), nullptr)}));
}

TEST_F(MessagesTest, SendReturnsTheProcedureResult) {
    // The result shows that mp1 reaches the procedure and its return value comes back: 21 * 2 =
    // 42.
    Reaction answer{kFirst, [](HWND, ULONG, MPARAM mp1, MPARAM) { return MRFROMLONG(LONGFROMMP(mp1) * 2); }};
    React(hwnd, answer);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, kFirst, MPFROMLONG(21), nullptr)), 42);
}

TEST_F(MessagesTest, PostFromAThreadWithoutQueueWakesBlockedGetMsg) {
    std::thread poster([this] {
        // Post only once the UI thread is blocked in WinGetMsg (or after the guard).
        win::WaitUntilInputIdle(std::chrono::seconds(5));
        // This thread has made no message queue; posting must work without one.
        WinPostMsg(hwnd, kFirst, MPFROMLONG(7), nullptr);
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    });
    QMSG qmsg;
    // Blocks here with an empty queue until the other thread posts.
    ASSERT_TRUE(WinGetMsg(desktop.Hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, kFirst);
    EXPECT_EQ(LONGFROMMP(qmsg.mp1), 7);
    // FALSE means WM_QUIT was taken, not that nothing came: the message is still filled in, as the
    // next check shows.
    EXPECT_FALSE(WinGetMsg(desktop.Hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    poster.join();
}

TEST_F(MessagesTest, QuitEndsGetMsgButPeekReportsIt) {
    WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    QMSG qmsg;
    // PM_NOREMOVE leaves WM_QUIT in the queue for WinGetMsg, which takes it. The last peek is then
    // false because the queue is empty.
    EXPECT_TRUE(WinPeekMsg(desktop.Hab(), &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_FALSE(WinGetMsg(desktop.Hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_FALSE(WinPeekMsg(desktop.Hab(), &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
}

// A handler that waits for a report in a nested loop, as the stop handshake does: the report
// comes from another thread and is dispatched inside the handler.
std::atomic<bool> g_reported{false};

TEST_F(MessagesTest, NestedLoopDispatchesUntilTheReportArrives) {
    // The flag is global, since handlers without captures cannot reach a local, so it is reset for
    // a repeated run.
    g_reported = false;
    Reaction report{kSecond, [](HWND, ULONG, MPARAM, MPARAM) {
                        g_reported = true;
                        return MRFROMLONG(0);
                    }};
    // Carries the local Reaction to the handler below, which cannot capture it. The pointer is set
    // again on each run and used while the local is alive.
    static Reaction* reportReaction = nullptr;
    reportReaction = &report;
    Reaction wait{kFirst, [](HWND h, ULONG, MPARAM, MPARAM) {
                      // Replaces this window's Reaction while it is running, so that kSecond is
                      // answered inside the nested loop and sets the flag.
                      React(h, *reportReaction);
                      std::thread engine([h] { WinPostMsg(h, kSecond, nullptr, nullptr); });
                      const HAB hab = WinQueryAnchorBlock(h);
                      QMSG qmsg;
                      while (!g_reported && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
                      // The report has been dispatched by now, so the join waits just for the
                      // thread to finish.
                      engine.join();
                      // With this mark last, the log proves the nesting: if kSecond were handled
                      // after the handler returned, it would come behind kThird.
                      Log().Record(h, kThird, nullptr, nullptr);   // marks the end of the handler
                      return MRFROMLONG(0);
                  }};
    React(hwnd, wait);
    WinPostMsg(hwnd, kFirst, nullptr, nullptr);
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
    EXPECT_SEQUENCE((std::vector<Expected>{Msg(hwnd, kFirst), Msg(hwnd, kSecond), Msg(hwnd, kThird)}));
}

TEST_F(MessagesTest, NestedLoopEndsOnQuitAndTheOuterLoopSeesItWhenPostedAgain) {
    Reaction wait{kFirst, [](HWND h, ULONG, MPARAM, MPARAM) {
                      const HAB hab = WinQueryAnchorBlock(h);
                      QMSG qmsg;
                      while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
                      // The nested loop used up the WM_QUIT, so the handler posts another for the
                      // outer loop.
                      WinPostMsg(h, WM_QUIT, nullptr, nullptr);
                      return MRFROMLONG(0);
                  }};
    React(hwnd, wait);
    WinPostMsg(hwnd, kFirst, nullptr, nullptr);
    WinPostMsg(hwnd, kSecond, nullptr, nullptr);
    WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    WinPostMsg(hwnd, kThird, nullptr, nullptr);
    // The nested loop takes the first WM_QUIT; the one posted again comes behind kThird.
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Quit);
    // Inside kFirst the nested loop handles kSecond and stops at WM_QUIT with kThird still queued.
    // The new WM_QUIT goes behind it, so the outer loop handles kThird and then quits.
    EXPECT_SEQUENCE((std::vector<Expected>{Msg(hwnd, kFirst), Msg(hwnd, kSecond), Msg(hwnd, kThird)}));
    // No second WM_QUIT may be left over.
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
}

TEST_F(MessagesTest, SendFromAnotherThreadRunsOnTheWindowsThread) {
    // Static because the handler has no captures.
    static std::thread::id ranOn;
    Reaction answer{kFirst, [](HWND, ULONG, MPARAM, MPARAM) {
                        ranOn = std::this_thread::get_id();
                        return MRFROMLONG(5);
                    }};
    React(hwnd, answer);
    std::atomic<LONG> result{0};
    std::thread sender([&] {
        // Blocks the sender until the window's thread has run the handler in its loop. The quit is
        // posted afterwards, so the result is stored before that loop ends.
        result = LONGFROMMR(WinSendMsg(hwnd, kFirst, nullptr, nullptr));
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    });
    QMSG qmsg;
    while (WinGetMsg(desktop.Hab(), &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(desktop.Hab(), &qmsg);
    sender.join();
    EXPECT_EQ(result.load(), 5);
    // The handler ran on this thread, which created the window, and not on the sender's.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MessagesTest, MessageQueuedForADestroyedWindowIsDropped) {
    WinPostMsg(hwnd, kFirst, nullptr, nullptr);
    ASSERT_TRUE(WinDestroyWindow(hwnd));
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
    // kFirst was queued before the window went away, yet it must not show up. A WM_SHOW for hiding
    // the window is allowed ahead of WM_DESTROY.
    EXPECT_SEQUENCE((std::vector<Expected>{Optional(hwnd, WM_SHOW), Msg(hwnd, WM_DESTROY)}));
}

TEST_F(MessagesTest, WindowDestroyedByItsOwnNotificationFailsTheCallSafely) {
    Reaction selfDestruct{WM_SIZE, [](HWND h, ULONG, MPARAM, MPARAM) {
                              WinDestroyWindow(h);
                              return MRFROMLONG(0);
                          }};
    React(hwnd, selfDestruct);
    // Growing from 100 x 50 to 300 x 300 sends WM_SIZE, whose handler destroys the window while
    // this call is still at work. The call has to notice that and return FALSE.
    EXPECT_FALSE(WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 300, 300, SWP_SIZE | SWP_ZORDER | SWP_SHOW));
    EXPECT_FALSE(WinIsWindow(desktop.Hab(), hwnd));
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
}

TEST_F(MessagesTest, EveryCallFailsCleanlyOnBadHandles) {
    // The destroyed window's handle serves as one that was valid once.
    const HWND dead = CreateLogWindow(HWND_DESKTOP, 0, 0, 10, 10);
    ASSERT_TRUE(WinDestroyWindow(dead));
    const HAB hab = desktop.Hab();
    // Three kinds of bad handle: destroyed, invented and null.
    for (HWND bad : {dead, HWND{0xDEADBEEF}, HWND{NULLHANDLE}}) {
        SCOPED_TRACE(bad);
        RECTL rect;
        SWP swp;
        POINTL pt;
        char text[8];
        ULONG found = 0;
        EXPECT_EQ(WinSendMsg(bad, kFirst, nullptr, nullptr), nullptr);
        // Null is left out because it has a meaning here: a post without a window goes to the
        // thread's queue, and a timer may run without one.
        if (bad != NULLHANDLE) {
            EXPECT_FALSE(WinPostMsg(bad, kFirst, nullptr, nullptr));
            EXPECT_EQ(WinStartTimer(hab, bad, 1, 100), 0u);
        }
        EXPECT_FALSE(WinIsWindow(hab, bad));
        EXPECT_FALSE(WinDestroyWindow(bad));
        EXPECT_FALSE(WinSetWindowPos(bad, HWND_TOP, 0, 0, 5, 5, SWP_SIZE | SWP_SHOW));
        EXPECT_FALSE(WinQueryWindowPos(bad, &swp));
        EXPECT_FALSE(WinQueryWindowRect(bad, &rect));
        EXPECT_FALSE(WinShowWindow(bad, TRUE));
        EXPECT_FALSE(WinEnableWindow(bad, FALSE));
        EXPECT_FALSE(WinSetWindowText(bad, "x"));
        EXPECT_EQ(WinQueryWindowText(bad, sizeof text, text), 0);
        EXPECT_FALSE(WinSetWindowPtr(bad, QWL_USER, &rect));
        EXPECT_EQ(WinQueryWindowPtr(bad, QWL_USER), nullptr);
        EXPECT_EQ(WinQueryWindow(bad, QW_PARENT), NULLHANDLE);
        EXPECT_EQ(WinWindowFromID(bad, 1), NULLHANDLE);
        EXPECT_EQ(WinSubclassWindow(bad, WinDefWindowProc), nullptr);
        EXPECT_FALSE(WinInvalidateRect(bad, nullptr, TRUE));
        EXPECT_EQ(WinBeginPaint(bad, NULLHANDLE, &rect), NULLHANDLE);
        EXPECT_EQ(WinGetPS(bad), NULLHANDLE);
        // The call runs for null as well, but its result is then not judged: null is a valid way
        // to take the focus away, as it is to release the capture below.
        EXPECT_FALSE(WinSetFocus(HWND_DESKTOP, bad) && bad != NULLHANDLE);
        EXPECT_FALSE(WinSetCapture(HWND_DESKTOP, bad) && bad != NULLHANDLE);
        EXPECT_FALSE(WinSetActiveWindow(HWND_DESKTOP, bad));
        EXPECT_FALSE(WinSetPresParam(bad, PP_FONTNAMESIZE, 7, const_cast<char*>("8.Helv")));
        EXPECT_EQ(WinQueryPresParam(bad, PP_FONTNAMESIZE, 0, &found, sizeof text, text, 0), 0u);
        EXPECT_FALSE(WinMapWindowPoints(bad, HWND_DESKTOP, &pt, 1));
        // The class is registered and the other arguments are usable, so the bad parent alone must
        // make this fail.
        EXPECT_EQ(WinCreateWindow(bad, kLogClass, "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr),
                  NULLHANDLE);
    }
    EXPECT_FALSE(WinEndPaint(HPS{0x1234}));
    EXPECT_FALSE(WinReleasePS(HPS{0x1234}));
    // Here the parent is good and the class name is the one thing wrong.
    EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr),
              NULLHANDLE);
}

}  // namespace
}  // namespace pm::test
