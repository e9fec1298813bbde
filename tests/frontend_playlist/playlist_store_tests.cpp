// The snapshot's entries as the worker updates them: every entry of a file gets the new
// information or goes, and the order and cursor stay valid for what is left.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/player_state.h"
#include "playlist/playlist.h"

namespace {

// Tests the shared Playlist slots together with the play order and the cursor kept in
// ThePlayerState. Fill lays entries down from slot 0 and builds the order; ApplySongInfo then
// updates the entries of one file name or, given null, removes them, and the tests read the
// globals back. SetUp creates the player state before clearing the list, and TearDown goes the
// other way round. The last test makes the updates on a second thread while the first one reads
// numbers and rebuilds the order.
class PlaylistStore : public testing::Test {
protected:
    void SetUp() override {
        ThePlayerState = std::make_unique<PlayerState>();
        ClearPlaylist();
    }
    void TearDown() override {
        ClearPlaylist();
        ThePlayerState = nullptr;
    }

    // Entries get a name and nothing else, so Info stays null until a test applies some. The order
    // is built last, when every name is in its slot.
    static void Fill(const std::vector<std::string>& names) {
        ClearPlaylist();
        for (std::size_t i = 0; i < names.size(); ++i) {
            Playlist[i] = std::make_unique<SongEntry>();
            Playlist[i]->FileName = HeapText::Copy(names[i]);
        }
        BuildPlayOrder();
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        // Slots below CountSongs() are used without a null check, so this relies on removals
        // closing the gaps they leave.
        for (std::int32_t slot = 0; slot < CountSongs(); ++slot) names.emplace_back(Playlist[static_cast<std::size_t>(slot)]->FileName.View());
        return names;
    }

    static SongInfo InfoOfSeconds(std::int32_t seconds) {
        SongInfo info;
        info.Seconds = seconds;
        info.Tag = std::make_unique<TagInfo>();
        info.Tag->Title = HeapText::Copy("Title");
        return info;
    }
};

TEST_F(PlaylistStore, EveryEntryOfTheFileGetsItsOwnCopy) {
    Fill({"/m/a.mp3", "/m/b.mp3", "/m/a.mp3", "/m/A.mp3"});
    const SongInfo info = InfoOfSeconds(42);
    ApplySongInfo("/m/a.mp3", &info);
    EXPECT_EQ(Names(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3", "/m/a.mp3", "/m/A.mp3"}));
    for (const std::size_t slot : {0u, 2u}) {
        ASSERT_NE(Playlist[slot]->Info, nullptr);
        EXPECT_EQ(Playlist[slot]->Info->Seconds, 42);
        EXPECT_EQ(Playlist[slot]->Info->Tag->Title.View(), "Title");
    }
    // Two separate objects, so a change to one entry's information cannot reach the other.
    EXPECT_NE(Playlist[0]->Info.get(), Playlist[2]->Info.get());
    // Names are compared exactly: another letter case is another file.
    EXPECT_EQ(Playlist[1]->Info, nullptr);
    EXPECT_EQ(Playlist[3]->Info, nullptr);
}

TEST_F(PlaylistStore, AnUnreadableFileLeavesWithAllItsEntries) {
    struct Case {
        std::vector<std::string> before;
        std::string removed;
        std::vector<std::string> after;
    };
    // After the first "x" of a row is removed, the next one moves into its slot; a scan that
    // simply stepped on would miss it and leave more than "b".
    const Case cases[] = {
        {{"x", "x", "x", "b"}, "x", {"b"}},  // several in a row
        {{"a", "x", "b", "x"}, "x", {"a", "b"}},
        {{"a", "b", "x"}, "x", {"a", "b"}},
        {{"x"}, "x", {}},
        {{"a", "b"}, "X", {"a", "b"}},
    };
    for (const Case& c : cases) {
        Fill(c.before);
        ApplySongInfo(c.removed, nullptr);
        EXPECT_EQ(Names(), c.after) << c.removed;
        EXPECT_EQ(CountSongs(), static_cast<std::int32_t>(c.after.size()));
        // The slots freed at the end must be null again: for four entries cut to one these are
        // slots 1, 2 and 3.
        for (std::size_t slot = c.after.size(); slot < c.before.size(); ++slot) EXPECT_EQ(Playlist[slot], nullptr);
    }
}

TEST_F(PlaylistStore, TheOrderAndCursorFollowTheRemainingEntries) {
    PlayerState& state = *ThePlayerState;
    struct Case {
        bool random;
        std::int32_t cursor;
        std::int32_t cursorAfter;
        bool fromPlaylistAfter;
        std::vector<std::string> before;
    };
    // Removing both "x" leaves three of five entries, so cursor 5 comes down to 3 while 2 stays.
    // The cursor counts from 1, and 0 goes with an empty list.
    const Case cases[] = {
        {false, 5, 3, true, {"a", "x", "b", "x", "c"}},   // limited to the new count
        {false, 2, 2, true, {"a", "x", "b", "x", "c"}},
        {true, 5, 3, true, {"a", "x", "b", "x", "c"}},
        {false, 2, 0, false, {"x", "x"}},                 // empty: no longer from the list
    };
    for (const Case& c : cases) {
        // Set before Fill, because Fill builds the order and the mode has to be known by then.
        state.RandomOrder = c.random;
        Fill(c.before);
        state.FromPlaylist = true;
        state.OrderPos = c.cursor;
        ApplySongInfo("x", nullptr);
        const SongNumbers shown = ShownSongNumbers();
        EXPECT_EQ(state.OrderPos, c.cursorAfter);
        EXPECT_EQ(state.FromPlaylist, c.fromPlaylistAfter);
        const std::int32_t count = CountSongs();
        // The used part of PlayOrder must hold each slot number from 1 to count exactly once, in
        // whatever order. Sorting a copy shows that no number is stale, doubled or missing.
        std::vector<std::int32_t> slots(PlayOrder.begin(), PlayOrder.begin() + count);
        std::sort(slots.begin(), slots.end());
        for (std::int32_t i = 0; i < count; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)], i + 1);
        if (c.fromPlaylistAfter) {
            EXPECT_EQ(shown.Number, PlayOrder[static_cast<std::size_t>(state.OrderPos) - 1]);
            // In random order the count shown is what is left behind the cursor, here 3 - 3 = 0;
            // otherwise it is the whole list, 3.
            EXPECT_EQ(shown.Count, c.random ? count - state.OrderPos : count);
        } else {
            EXPECT_EQ(shown.Number, -1);
            EXPECT_EQ(shown.Count, -1);
        }
    }
}

TEST_F(PlaylistStore, TheWorkerAndTheInterfaceThreadTakeTurns) {
    // Run under the thread sanitizer: the worker removes and updates entries while this thread
    // reads the numbers and rebuilds the order.
    PlayerState& state = *ThePlayerState;
    std::vector<std::string> names;
    // The multiples of 3 from 0 to 399 are 134 names, each different; the other 266 entries all
    // share the name "stays".
    for (int i = 0; i < 400; ++i) names.push_back(i % 3 == 0 ? "gone" + std::to_string(i) : "stays");
    Fill(names);
    state.FromPlaylist = true;
    state.OrderPos = 400;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        const SongInfo info = InfoOfSeconds(7);
        for (int i = 0; i < 400; i += 3) {
            ApplySongInfo("gone" + std::to_string(i), nullptr);
            ApplySongInfo("stays", &info);
        }
        done = true;
    });
    while (!done) {
        const SongNumbers shown = ShownSongNumbers();
        EXPECT_GE(shown.Number, 1);
        EXPECT_LE(shown.Number, 400);
        BuildPlayOrder();
    }
    // The globals are read directly below, so the worker has to be finished first. The cursor set
    // to 400 must then have come down to the 266 entries left.
    worker.join();
    KeepPlayOrderValid();
    EXPECT_EQ(CountSongs(), 266);
    EXPECT_EQ(state.OrderPos, 266);
    EXPECT_EQ(Playlist[0]->Info->Seconds, 7);
}

}  // namespace
