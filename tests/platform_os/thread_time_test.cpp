/*
 * Checks threads, the local date and time, and the system values of the Dos calls. A thread gets
 * one integer parameter, which carries either the address of a ThreadReport or an event semaphore,
 * and DosWaitThread is the point after which its results may be read. The clock tests compare with
 * readings of the C library and leave room for time passing between two calls.
 */
#include <pthread.h>

#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "pm/dos.h"

namespace {

// Upper limit for waits, so that an event that never comes ends in a failed check and not in a
// hanging test.
constexpr ULONG kGuardMs = 10'000;

// Filled in by the thread and read by the test after waiting for it, so it needs no lock.
struct ThreadReport {
    std::size_t stackSize = 0;
    TID seenId = 0;
    int touched = 0;
};

void ReportStack(std::uintptr_t parameter) {
    auto& report = *reinterpret_cast<ThreadReport*>(parameter);
    pthread_attr_t attributes;
    // Asks for the stack the running thread really has. If that fails, stackSize stays 0 and the
    // test's comparison fails.
    if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
        ::pthread_attr_getstacksize(&attributes, &report.stackSize);
        ::pthread_attr_destroy(&attributes);
    }
    report.seenId = DosQueryThreadId();
    // A classic 16 KB request must still carry a frame of this size.
    volatile char frame[96 * 1024];
    // Touches both ends of the frame, so a stack that is too small crashes here. volatile keeps
    // the writes in place, and 1 + 2 gives the 3 the test expects.
    frame[0] = 1;
    frame[sizeof frame - 1] = 2;
    report.touched = frame[0] + frame[sizeof frame - 1];
}

TEST(DosCreateThread, RunsWithTheRequestedStack) {
    struct Case {
        ULONG stackSize;
        std::size_t atLeast;
    };
    // The small request must be raised to hold the 96 KB frame; the large one must be met in full.
    const Case cases[] = {{16384, 96 * 1024}, {4 * 1024 * 1024, 4 * 1024 * 1024}};
    for (const auto& c : cases) {
        ThreadReport report;
        TID tid = 0;
        ASSERT_EQ(DosCreateThread(&tid, ReportStack, reinterpret_cast<std::uintptr_t>(&report),
                                  CREATE_READY | STACK_COMMITTED, c.stackSize),
                  NO_ERROR);
        EXPECT_GT(tid, 0u);
        // The thread writes into report, a local of this loop round, so the round must not end
        // before the thread does.
        ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
        EXPECT_GE(report.stackSize, c.atLeast);
        EXPECT_EQ(report.seenId, tid);
        EXPECT_EQ(report.touched, 3);
    }
}

void WaitForRelease(std::uintptr_t parameter) {
    DosWaitEventSem(static_cast<HEV>(parameter), kGuardMs);
}

TEST(DosCreateThread, WaitingForAThread) {
    HEV release = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &release, 0, FALSE), NO_ERROR);
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, WaitForRelease, release, CREATE_READY, 65536), NO_ERROR);
    TID other = 0;
    ASSERT_EQ(DosCreateThread(&other, WaitForRelease, release, CREATE_READY, 65536), NO_ERROR);
    EXPECT_NE(tid, other);
    // The thread is still waiting for the event, which is posted only on the next line, so it
    // cannot have ended yet.
    EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
    DosPostEventSem(release);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    // Both threads use the semaphore, so both have to be finished before it is closed.
    EXPECT_EQ(DosWaitThread(&other, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), ERROR_INVALID_THREADID) << "a thread is waited for once";
    DosCloseEventSem(release);

    EXPECT_EQ(DosCreateThread(&tid, WaitForRelease, 0, 0x100, 65536), ERROR_INVALID_FLAG);
    EXPECT_EQ(DosCreateThread(&tid, nullptr, 0, CREATE_READY, 65536), ERROR_INVALID_PARAMETER);
    // A thread that waited for its own end would never return, so the call has to refuse.
    TID self = DosQueryThreadId();
    EXPECT_EQ(DosWaitThread(&self, DCWW_WAIT), ERROR_INVALID_THREADID);
}

// The wall clock in whole seconds, read precisely (std::time may read a coarse clock that is
// still on the last second when the precise one has passed it).
std::time_t WallSeconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

TEST(DosGetDateTime, FieldsFollowLocalTime) {
    std::time_t before = WallSeconds();
    DATETIME now;
    ASSERT_EQ(DosGetDateTime(&now), NO_ERROR);
    std::time_t after = WallSeconds();
    // The call lies between the two readings; both agree on the minute almost always,
    // and the fields must match one of them.
    bool matched = false;
    for (std::time_t reading : {before, after}) {
        std::tm local{};
        ::localtime_r(&reading, &local);
        // The C library counts years from 1900 and months from 0. Its offset is in seconds east of
        // UTC, while timezone is in minutes west: one hour east is 3600 there and -60 here.
        matched = matched || (now.year == local.tm_year + 1900 && now.month == local.tm_mon + 1 &&
                              now.day == local.tm_mday && now.weekday == local.tm_wday &&
                              now.hours == local.tm_hour && now.minutes == local.tm_min &&
                              now.seconds == local.tm_sec && now.timezone == -local.tm_gmtoff / 60);
    }
    EXPECT_TRUE(matched) << int(now.hours) << ":" << int(now.minutes) << ":" << int(now.seconds);
    EXPECT_LT(now.hundredths, 100);

    // The hundredths move.
    DATETIME later = now;
    // The steady clock keeps the limit right even if the wall clock is set during the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
    while (later.hundredths == now.hundredths && std::chrono::steady_clock::now() < deadline) {
        DosSleep(3);
        DosGetDateTime(&later);
    }
    EXPECT_NE(later.hundredths, now.hundredths);
    EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER);
}

TEST(DosQuerySysInfo, MillisecondCounterAndTime) {
    ULONG first = 0;
    ASSERT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &first, sizeof first), NO_ERROR);
    DosSleep(25);
    ULONG values[QSV_MAX] = {};
    // Item n lands at index n - 1, because the range starts at 1.
    ASSERT_EQ(DosQuerySysInfo(1, QSV_MAX, values, sizeof values), NO_ERROR);
    EXPECT_GE(values[QSV_MS_COUNT - 1] - first, 25u);
    EXPECT_EQ(values[QSV_MAX_PATH_LENGTH - 1], CCHMAXPATH);
    const auto seconds = static_cast<std::uint64_t>(std::time(nullptr));
    // The high half is widened to 64 bits before the shift, so that its bits are not lost.
    const std::uint64_t reported = values[QSV_TIME_LOW - 1] | (std::uint64_t{values[QSV_TIME_HIGH - 1]} << 32);
    EXPECT_LE(seconds - reported, 2u);

    // A range that runs backwards, one that starts below 1, and a buffer of 4 bytes for the whole
    // range.
    EXPECT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_MAX_PATH_LENGTH, values, sizeof values), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQuerySysInfo(0, 1, values, sizeof values), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQuerySysInfo(1, QSV_MAX, values, 4), ERROR_BUFFER_OVERFLOW);
}

}  // namespace
