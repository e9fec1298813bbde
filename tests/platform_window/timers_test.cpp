// Timers on the stepped clock of the headless desktop.
#include "message_log.h"

namespace pm::test {
namespace {

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        RegisterLogClass(desktop.Hab());
        hwnd = CreateLogWindow(HWND_DESKTOP, 0, 0, 10, 10);
        desktop.RunUntilIdle();
        // Drops the messages from creating the window, so the tests see only what follows.
        Log().Clear();
    }
    // The ids of the WM_TIMER messages logged since the last call.
    std::vector<int> Ticks() {
        std::vector<int> ids;
        for (const LoggedMessage& m : Log().Take()) {
            if (m.msg == WM_TIMER) ids.push_back(SHORT1FROMMP(m.mp1));
        }
        return ids;
    }

    pm::testing::Desktop desktop;
    HWND hwnd = NULLHANDLE;
};

// The first tick is due at exactly 20 ms, not before. Advancing from 20 to 1020 passes the due
// times 40, 60 and so on up to 1020, which makes 50 ticks. Stopping a timer that is already
// stopped answers FALSE.
TEST_F(TimersTest, FiresOncePerPeriodAsTheClockSteps) {
    ASSERT_EQ(WinStartTimer(desktop.Hab(), hwnd, 550, 20), 550u);
    desktop.Advance(19);
    EXPECT_TRUE(Ticks().empty());
    desktop.Advance(1);
    EXPECT_EQ(Ticks(), std::vector<int>{550});
    desktop.Advance(1000);
    EXPECT_EQ(Ticks().size(), 50u);
    EXPECT_TRUE(WinStopTimer(desktop.Hab(), hwnd, 550));
    desktop.Advance(1000);
    EXPECT_TRUE(Ticks().empty());
    EXPECT_FALSE(WinStopTimer(desktop.Hab(), hwnd, 550));
}

// Due times are 20 for timer 2, 30 for timer 1 and 40 for timer 2. At 60 both are due, and timer 1
// comes first.
TEST_F(TimersTest, TwoTimersInterleaveByDueTime) {
    WinStartTimer(desktop.Hab(), hwnd, 1, 30);
    WinStartTimer(desktop.Hab(), hwnd, 2, 20);
    desktop.Advance(60);
    EXPECT_EQ(Ticks(), (std::vector<int>{2, 1, 2, 1, 2}));
}

TEST_F(TimersTest, RestartingChangesThePeriodAndShortPeriodsRunAtTenMs) {
    WinStartTimer(desktop.Hab(), hwnd, 1, 750);
    desktop.Advance(500);
    WinStartTimer(desktop.Hab(), hwnd, 1, 1);   // restarted: next due 10 ms from now
    desktop.Advance(9);
    EXPECT_TRUE(Ticks().empty());
    // Brings the time since the restart to 30 ms, so ticks fall at 10, 20 and 30.
    desktop.Advance(21);
    EXPECT_EQ(Ticks().size(), 3u);
}

TEST_F(TimersTest, DestroyingTheWindowStopsItsTimers) {
    WinStartTimer(desktop.Hab(), hwnd, 1, 20);
    WinDestroyWindow(hwnd);
    desktop.Advance(100);
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(TimersTest, QueueTimersWithoutWindowGetIdsOfTheirOwn) {
    // Without a window the id passed in is 0 and the caller must keep the returned one, since only
    // that stops the timer.
    const ULONG first = WinStartTimer(desktop.Hab(), NULLHANDLE, 0, 50);
    const ULONG second = WinStartTimer(desktop.Hab(), NULLHANDLE, 0, 50);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    // Covers two periods of both timers. Their messages have no window, and the loop must still
    // come to rest normally.
    EXPECT_EQ(desktop.Advance(100), pm::testing::RunResult::Idle);
    EXPECT_TRUE(WinStopTimer(desktop.Hab(), NULLHANDLE, first));
    EXPECT_TRUE(WinStopTimer(desktop.Hab(), NULLHANDLE, second));
}

}  // namespace
}  // namespace pm::test
