// The navigation rules on the real front end: Next and Previous at both ends of the list with
// and without loop, the 4-second rule, the end of a song, a looped list that cannot be played,
// and random orders.
#include <algorithm>
#include <numeric>
#include <set>

#include "player_fixture.h"
#include "host/resource_ids.h"
#include "main_window/commands.h"

namespace {

using player_fixture::Playback;
using player_fixture::PlayerTest;

constexpr int kSongs = 3;

class Navigation : public PlayerTest {
protected:
    // The player's part: a file given with msgPlay that exists plays for a second and ends, one
    // that does not is answered with a stop report at once. The files given, in turn, up to
    // `reports` stop reports: a list that went round forever shows as a record that long.
    std::vector<std::string> PlayAsThePlayer(int reports) {
        std::vector<std::string> played;
        for (int i = 0; i < reports; ++i) {
            const auto orders = Orders();
            if (orders.empty() || orders.back().first != msgPlay) break;
            played.push_back(orders.back().second);
            ClearRecords();
            if (std::filesystem::exists(played.back())) Post(GUIM_TIME, MPFROMLONG(1));
            Post(GUIM_STOP);
        }
        return played;
    }
    std::array<std::int16_t, 3> DigitsOf(int value) const {
        return {static_cast<std::int16_t>(value / 100), static_cast<std::int16_t>(value / 10 % 10),
                static_cast<std::int16_t>(value % 10)};
    }
};

TEST_F(Navigation, NextAndPreviousAtBothEnds) {
    struct Case {
        const char* what;
        USHORT command;
        Playback playback;
        std::int32_t position;
        bool loop;
        std::int32_t seconds;  // played so far
        std::int32_t positionAfter;
        bool switches;  // the song at positionAfter starts through the stop report
    };
    const Case cases[] = {
        {"next while stopped", CMD_NEXT, Playback::Stopped, 1, false, 0, 2, false},
        {"next at the end", CMD_NEXT, Playback::Stopped, 3, false, 0, 3, false},
        {"next at the end, loop", CMD_NEXT, Playback::Stopped, 3, true, 0, 1, false},
        {"next while playing", CMD_NEXT, Playback::Playing, 1, false, 0, 2, true},
        {"next at the end while playing", CMD_NEXT, Playback::Playing, 3, false, 0, 3, false},
        {"next at the end while playing, loop", CMD_NEXT, Playback::Playing, 3, true, 0, 1, true},
        {"next while paused", CMD_NEXT, Playback::Paused, 2, false, 0, 3, true},
        {"previous while stopped", CMD_PREVIOUS, Playback::Stopped, 2, false, 0, 1, false},
        {"previous at the start", CMD_PREVIOUS, Playback::Stopped, 1, false, 0, 1, false},
        {"previous at the start, loop", CMD_PREVIOUS, Playback::Stopped, 1, true, 0, 3, false},
        {"previous within 4 seconds", CMD_PREVIOUS, Playback::Playing, 2, false, 3, 1, true},
        {"previous after 4 seconds", CMD_PREVIOUS, Playback::Playing, 2, false, 4, 2, true},
        {"previous at the start while playing", CMD_PREVIOUS, Playback::Playing, 1, false, 0, 1, true},
        {"previous at the start while playing, loop", CMD_PREVIOUS, Playback::Playing, 1, true, 3, 3, true},
        {"previous at the end after 4 seconds, loop", CMD_PREVIOUS, Playback::Playing, 3, true, 9, 3, true},
        {"previous while paused", CMD_PREVIOUS, Playback::Paused, 3, false, 0, 2, true},
    };
    Start();
    const std::string startTitle = Title();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillList(kSongs, c.position);
        State().LoopSong = c.loop;
        SetPlayback(c.playback);
        Post(GUIM_TIME, MPFROMLONG(c.seconds));
        State().StripText = HeapText::Copy(startTitle);
        ClearRecords();

        Command(c.command);
        EXPECT_EQ(State().OrderPos, c.positionAfter);
        EXPECT_EQ(NumberDigits(), DigitsOf(c.positionAfter));
        EXPECT_EQ(CountDigits(), DigitsOf(kSongs));
        if (c.switches) {
            const std::vector<std::pair<std::int32_t, std::string>> expected{{msgStop, ""},
                                                                             {msgPlay, SongFile(c.positionAfter)}};
            EXPECT_EQ(Orders(), expected);
            EXPECT_EQ(PlaybackNow(), Playback::Playing);
            EXPECT_TRUE(Title().starts_with("Song " + std::to_string(c.positionAfter))) << Title();
        } else {
            // Only the numbers change; the title waits for a song to start.
            EXPECT_TRUE(Orders().empty());
            EXPECT_EQ(PlaybackNow(), c.playback);
            EXPECT_EQ(Title(), startTitle);
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Navigation, TheEndOfASongGoesOnInTheList) {
    struct Case {
        const char* what;
        std::int32_t position;
        bool loop;
        std::int32_t positionAfter;  // 0: playback ends
    };
    const Case cases[] = {
        {"next song", 1, false, 2},
        {"last song", 3, false, 0},
        {"last song, loop", 3, true, 1},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillList(kSongs, c.position);
        State().LoopSong = c.loop;
        SetPlayback(Playback::Playing);
        Post(GUIM_TIME, MPFROMLONG(10));
        ClearRecords();

        Post(GUIM_STOP);  // the song played to its end
        if (c.positionAfter == 0) {
            EXPECT_TRUE(Orders().empty());
            EXPECT_EQ(PlaybackNow(), Playback::Stopped);
            EXPECT_EQ(State().OrderPos, c.position);
            EXPECT_EQ(Bitmaps(), (std::vector<player_fixture::BitmapChange>{{200, 200}, {201, 212}}));
        } else {
            const std::vector<std::pair<std::int32_t, std::string>> expected{{msgPlay, SongFile(c.positionAfter)}};
            EXPECT_EQ(Orders(), expected);
            EXPECT_EQ(PlaybackNow(), Playback::Playing);
            EXPECT_EQ(State().OrderPos, c.positionAfter);
            EXPECT_TRUE(Title().starts_with("Song " + std::to_string(c.positionAfter))) << Title();
            EXPECT_TRUE(Bitmaps().empty());
        }
    }
}

// A looped list goes round only while some song of it plays. The player answers a song it
// cannot open (here: deleted after it was listed) with a stop report at once, without a time.
TEST_F(Navigation, ALoopedListGoesRoundOnlyWhileASongOfItPlays) {
    struct Case {
        const char* what;
        int songs;
        std::vector<int> gone;  // songs deleted before playback
        bool random;
        std::int32_t position;      // where playback starts
        std::vector<int> expected;  // songs given to the player, in turn; empty: not checked
        bool keepsPlaying;
    };
    const Case cases[] = {
        {"one song that cannot be played", 1, {1}, false, 1, {1}, false},
        {"a list that cannot be played", 3, {1, 2, 3}, false, 1, {1, 2, 3}, false},
        {"started within the list: one whole pass after it", 3, {1, 2, 3}, false, 2, {2, 3, 1, 2, 3}, false},
        {"one song plays", 3, {1, 3}, false, 1, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}, true},
        {"in random order", 6, {1, 2, 3, 4, 5, 6}, true, 1, {}, false},
        {"in random order, one song plays", 6, {1, 2, 3, 4, 6}, true, 1, {}, true},
    };
    constexpr int kReports = 12;
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().RandomOrder = c.random;
        State().LoopSong = true;
        for (int n = 1; n <= c.songs; ++n) Song(n);
        FillList(c.songs, c.position);
        for (int n : c.gone) std::filesystem::remove(SongFile(n));
        SetPlayback(Playback::Stopped);
        Command(CMD_PLAY);

        const std::vector<std::string> played = PlayAsThePlayer(kReports);
        if (!c.expected.empty()) {
            std::vector<std::string> expected;
            for (int n : c.expected) expected.push_back(SongFile(n));
            EXPECT_EQ(played, expected);
        }
        if (c.keepsPlaying) {
            EXPECT_EQ(played.size(), static_cast<std::size_t>(kReports));
            EXPECT_EQ(PlaybackNow(), Playback::Playing);
        } else {
            // Each song once, and within one whole pass of the order after the start.
            EXPECT_GE(played.size(), static_cast<std::size_t>(c.songs));
            EXPECT_LT(played.size(), static_cast<std::size_t>(2 * c.songs));
            EXPECT_EQ(PlaybackNow(), Playback::Stopped);
            EXPECT_EQ(State().ShownTime, 0);
            EXPECT_EQ(Bitmaps(), (std::vector<player_fixture::BitmapChange>{{200, 200}, {201, 212}}));
        }
        const std::set<std::string> distinct(played.begin(), played.end());
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(c.songs)) << "every song was tried";
        EXPECT_TRUE(Errors().empty());
        Command(CMD_STOP);  // the user stops a list that still plays
    }
}

TEST_F(Navigation, OneSongWithLoopPlaysAgain) {
    Start();
    FillList(1);
    State().LoopSong = true;
    SetPlayback(Playback::Playing);
    Command(CMD_NEXT);
    const std::vector<std::pair<std::int32_t, std::string>> restarted{{msgStop, ""}, {msgPlay, SongFile(1)}};
    EXPECT_EQ(Orders(), restarted);
    ClearRecords();
    Post(GUIM_TIME, MPFROMLONG(10));  // it plays to its end
    Post(GUIM_STOP);
    EXPECT_EQ(Orders(), (std::vector<std::pair<std::int32_t, std::string>>{{msgPlay, SongFile(1)}}));
    EXPECT_EQ(State().OrderPos, 1);
}

TEST_F(Navigation, RandomOrderIsANewPermutationOnlyWhenASongEndsAtTheEnd) {
    constexpr int kMany = 20;
    Start();
    State().RandomOrder = true;
    State().LoopSong = true;
    FillList(kMany, kMany);
    const std::vector<std::int32_t> order = Order(kMany);
    std::vector<std::int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kMany; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    // The count shows the songs still to come.
    EXPECT_EQ(CountDigits(), DigitsOf(0));

    // Next wraps in the same order.
    SetPlayback(Playback::Playing);
    Command(CMD_NEXT);
    EXPECT_EQ(State().OrderPos, 1);
    EXPECT_EQ(Order(kMany), order);
    EXPECT_EQ(Orders().back(), (std::pair<std::int32_t, std::string>{msgPlay, SongFile(order[0])}));
    EXPECT_EQ(NumberDigits(), DigitsOf(order[0]));
    EXPECT_EQ(CountDigits(), DigitsOf(kMany - 1));

    // The end of the last song draws a new order.
    State().OrderPos = kMany;
    ClearRecords();
    Post(GUIM_STOP);
    const std::vector<std::int32_t> reshuffled = Order(kMany);
    EXPECT_NE(reshuffled, order);
    EXPECT_TRUE(std::is_permutation(reshuffled.begin(), reshuffled.end(), order.begin()));
    EXPECT_EQ(State().OrderPos, 1);
    EXPECT_EQ(Orders(), (std::vector<std::pair<std::int32_t, std::string>>{{msgPlay, SongFile(reshuffled[0])}}));
}

TEST_F(Navigation, SwitchingRandomOrderRestartsTheListAtItsFirstSong) {
    constexpr int kMany = 20;
    Start();
    FillList(kMany, 7);
    SetPlayback(Playback::Playing);
    Command(CMD_RANDOM);
    EXPECT_TRUE(State().RandomOrder);
    EXPECT_EQ(State().OrderPos, 1);
    const std::vector<std::int32_t> order = Order(kMany);
    std::vector<std::int32_t> inTurn(kMany);
    std::iota(inTurn.begin(), inTurn.end(), 1);
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), inTurn.begin()));
    EXPECT_NE(order, inTurn);
    EXPECT_EQ(Orders(), (std::vector<std::pair<std::int32_t, std::string>>{{msgStop, ""}, {msgPlay, SongFile(order[0])}}));
    EXPECT_EQ(Bitmaps().front(), (player_fixture::BitmapChange{209, 213}));

    ClearRecords();
    Command(CMD_RANDOM);
    EXPECT_FALSE(State().RandomOrder);
    EXPECT_EQ(Order(kMany), inTurn);
    EXPECT_EQ(Orders(), (std::vector<std::pair<std::int32_t, std::string>>{{msgStop, ""}, {msgPlay, SongFile(1)}}));
    EXPECT_EQ(Bitmaps().front(), (player_fixture::BitmapChange{209, 209}));

    // Stopped, only the cursor and the numbers move.
    SetPlayback(Playback::Stopped);
    State().OrderPos = 5;
    ClearRecords();
    Command(CMD_RANDOM);
    EXPECT_EQ(State().OrderPos, 1);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(NumberDigits(), DigitsOf(Order(1)[0]));
}

TEST_F(Navigation, PreviousRestartsASingleSongOnlyWhilePlaying) {
    Start({Song(1)});
    ASSERT_FALSE(Orders().empty());
    ASSERT_EQ(Orders().back(), (std::pair<std::int32_t, std::string>{msgPlay, SongFile(1)}));
    ClearRecords();
    Command(CMD_PREVIOUS);
    EXPECT_EQ(Orders(), (std::vector<std::pair<std::int32_t, std::string>>{{msgStop, ""}, {msgPlay, SongFile(1)}}));
    Command(CMD_PAUSE);
    ClearRecords();
    Command(CMD_PREVIOUS);
    Command(CMD_NEXT);
    EXPECT_TRUE(Orders().empty());
}

}  // namespace
