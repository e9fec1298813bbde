/*
 * Checks the event semaphore calls of pm/dos.h: how posts are counted and reset, how waits end,
 * how a post crosses threads, and how names and handles are shared or refused. The fixture gives
 * its tests a fresh unnamed semaphore and closes it afterwards, while the tests on names create
 * and close their own. Waits that depend on another thread carry a time limit, so a lost post
 * shows up as a failed check.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "pm/dos.h"

namespace {

// A wait that would hang on a fault fails the test after this long instead.
constexpr ULONG kGuardMs = 10'000;

class EventSemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DosCreateEventSem(nullptr, &sem_, 0, FALSE), NO_ERROR); }
    // The close has to succeed here, so a test body must leave sem_ open.
    void TearDown() override { EXPECT_EQ(DosCloseEventSem(sem_), NO_ERROR); }
    HEV sem_ = 0;
};

TEST_F(EventSemTest, PostsAreCountedUntilReset) {
    // Starts at 99 so that the 0 checked below proves the count is written even when the reset
    // returns ERROR_ALREADY_RESET.
    ULONG count = 99;
    EXPECT_EQ(DosResetEventSem(sem_, &count), ERROR_ALREADY_RESET);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(DosPostEventSem(sem_), NO_ERROR);
    // The return code does not stop the counting: this post and the next both report an error, yet
    // the query finds 3.
    EXPECT_EQ(DosPostEventSem(sem_), ERROR_ALREADY_POSTED);
    EXPECT_EQ(DosPostEventSem(sem_), ERROR_ALREADY_POSTED);
    ASSERT_EQ(DosQueryEventSem(sem_, &count), NO_ERROR);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(DosWaitEventSem(sem_, SEM_IMMEDIATE_RETURN), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(sem_, SEM_INDEFINITE_WAIT), NO_ERROR) << "a posted semaphore stays posted";
    // The reset hands back the count as it stood before clearing, and the second reset shows that
    // a null count pointer is accepted.
    EXPECT_EQ(DosResetEventSem(sem_, &count), NO_ERROR);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(DosResetEventSem(sem_, nullptr), ERROR_ALREADY_RESET);
}

TEST_F(EventSemTest, WaitsEndAtTheTimeLimit) {
    EXPECT_EQ(DosWaitEventSem(sem_, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DosWaitEventSem(sem_, 40), ERROR_TIMEOUT);
    // Only the lower bound is checked, since a busy machine may wake the thread late.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST_F(EventSemTest, PostFromAnotherThreadWakesTheWaiter) {
    std::thread poster([this] {
        // The pause makes it likely that the main thread is already waiting. If the post comes
        // first the wait still succeeds, because the semaphore stays posted.
        DosSleep(20);
        DosPostEventSem(sem_);
    });
    EXPECT_EQ(DosWaitEventSem(sem_, kGuardMs), NO_ERROR);
    poster.join();
}

// The add worker's handshake: reset, hand a request over, wait until it is done.
TEST_F(EventSemTest, HandshakeRoundsDoNotLoseAPost) {
    constexpr int kRounds = 200;
    std::atomic<int> request{0};
    std::atomic<int> handled{0};
    std::thread window([&] {
        for (int round = 1; round <= kRounds; ++round) {
            while (request.load() != round) std::this_thread::yield();
            // Stored before the post, so that the woken thread finds this round's number.
            handled.store(round);
            DosPostEventSem(sem_);
        }
    });
    for (int round = 1; round <= kRounds; ++round) {
        // The reset must come before the request is stored. The other thread may post as soon as
        // it sees the number, and a later reset would wipe out that post and leave the wait to run
        // into its limit.
        DosResetEventSem(sem_, nullptr);
        request.store(round);
        ASSERT_EQ(DosWaitEventSem(sem_, kGuardMs), NO_ERROR) << "round " << round;
        EXPECT_EQ(handled.load(), round);
    }
    window.join();
}

TEST(EventSemNames, NamesAreUniqueAndShared) {
    HEV first = 0;
    HEV second = 0;
    ASSERT_EQ(DosCreateEventSem("\\SEM32\\ZEPHTUN\\EVSEM01", &first, DC_SEM_SHARED, FALSE), NO_ERROR);
    EXPECT_EQ(DosCreateEventSem("\\SEM32\\ZEPHTUN\\EVSEM01", &second, DC_SEM_SHARED, FALSE), ERROR_DUPLICATE_NAME);
    // Neither letter case nor the kind of slash tells names apart, so this is the same name as
    // above.
    EXPECT_EQ(DosCreateEventSem("/sem32/zephtun/evsem01", &second, 0, FALSE), ERROR_DUPLICATE_NAME);

    ASSERT_EQ(DosOpenEventSem("\\sem32\\Zephtun\\EvSem01", &second), NO_ERROR);
    // Opening yields the same handle but counts as a further use, which is why two closes are
    // needed below.
    EXPECT_EQ(second, first);
    ASSERT_EQ(DosPostEventSem(first), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(second, SEM_IMMEDIATE_RETURN), NO_ERROR);

    // It lives until the creator and the opener have both closed it.
    ASSERT_EQ(DosCloseEventSem(first), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(second), ERROR_ALREADY_POSTED);
    ASSERT_EQ(DosCloseEventSem(second), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(second), ERROR_INVALID_HANDLE);
    // The last close also frees the name, so the create that follows can take it again.
    EXPECT_EQ(DosOpenEventSem("\\SEM32\\ZEPHTUN\\EVSEM01", &second), ERROR_SEM_NOT_FOUND);

    ASSERT_EQ(DosCreateEventSem("\\SEM32\\ZEPHTUN\\EVSEM01", &first, DC_SEM_SHARED, TRUE), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(first, SEM_IMMEDIATE_RETURN), NO_ERROR) << "created in the posted state";
    EXPECT_EQ(DosCloseEventSem(first), NO_ERROR);
}

TEST(EventSemNames, BadNamesAndHandles) {
    HEV sem = 0;
    EXPECT_EQ(DosCreateEventSem("\\PIPE\\X", &sem, 0, FALSE), ERROR_INVALID_NAME);
    EXPECT_EQ(DosCreateEventSem("\\SEM32\\", &sem, 0, FALSE), ERROR_INVALID_NAME);
    EXPECT_EQ(DosCreateEventSem("", &sem, 0, FALSE), ERROR_INVALID_NAME);
    // A null name is accepted elsewhere with flags of 0, so it is the flag value that is refused
    // here.
    EXPECT_EQ(DosCreateEventSem(nullptr, &sem, 0x80, FALSE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosOpenEventSem("\\SEM32\\NOBODY", &sem), ERROR_SEM_NOT_FOUND);
    const HEV stale = 0x7777777;
    EXPECT_EQ(DosPostEventSem(stale), ERROR_INVALID_HANDLE);
    // Even with a zero time limit the bad handle is reported, not ERROR_TIMEOUT.
    EXPECT_EQ(DosWaitEventSem(stale, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosResetEventSem(stale, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosCloseEventSem(stale), ERROR_INVALID_HANDLE);

    // Anonymous semaphores never clash.
    HEV a = 0;
    HEV b = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &a, 0, FALSE), NO_ERROR);
    ASSERT_EQ(DosCreateEventSem(nullptr, &b, 0, FALSE), NO_ERROR);
    EXPECT_NE(a, b);
    DosCloseEventSem(a);
    DosCloseEventSem(b);
}

}  // namespace
