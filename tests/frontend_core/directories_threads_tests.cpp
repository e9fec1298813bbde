/*
 * Tests two small helpers: DirectoryOf, which cuts a path after its last slash or backslash, and
 * StartThread, which runs a routine with one number as its parameter.
 */
#include <gtest/gtest.h>
#include <atomic>

#include "core/directories.h"
#include "core/threads.h"

namespace {

TEST(DirectoryOf, KeepsEverythingUpToTheLastSeparator) {
    struct Case {
        const char* path;
        const char* directory;  // null: no directory
    };
    const Case cases[] = {
        {"/music/rock/song.mp3", "/music/rock/"},
        {"/song.mp3", "/"},
        {"/music/", "/music/"},
        {"C:\\MUSIC\\SONG.MP3", "C:\\MUSIC\\"},
        {"mixed\\dos/unix.mp3", "mixed\\dos/"},
        {"song.mp3", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const HeapText directory = DirectoryOf(c.path);
        // A path without a separator must give a null text, which is checked apart from an empty
        // one.
        if (c.directory == nullptr) {
            EXPECT_TRUE(directory.IsNull()) << c.path;
        } else {
            EXPECT_EQ(directory.View(), c.directory) << c.path;
        }
    }
    EXPECT_TRUE(DirectoryOf(nullptr).IsNull());
}

// Atomic because the started thread writes it and the test's thread reads it.
std::atomic<std::uintptr_t> seenParameter{0};

void RememberParameter(std::uintptr_t parameter) {
    seenParameter = parameter;
}

TEST(StartThread, RunsTheRoutineWithItsParameterAtOnce) {
    seenParameter = 0;
    const TID thread = StartThread(RememberParameter, 16384, 42);
    ASSERT_NE(thread, 0u);
    // DosWaitThread takes a pointer to the thread number, so it gets a copy. Waiting for the
    // thread to end ensures that the parameter has been stored before it is read.
    TID waited = thread;
    EXPECT_EQ(DosWaitThread(&waited, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(seenParameter.load(), 42u);
}

}  // namespace
