// The step after the player's stop report: a pending song starts (or is reported unreadable),
// a looped single song plays again (unless it never played), a user's stop ends playback, and
// "auto-close" closes the front end when playback ends.
#include "core/engine_link.h"
#include "main_fixture.h"
#include "pm/msgbox_testing.h"

namespace main_test {
namespace {

class StopReport : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        pm::testing::SetMessageBoxAnswerer([](const pm::testing::MessageBoxShown&) { return MBID_OK; });
    }
    void TearDown() override {
        pm::testing::SetMessageBoxAnswerer({});
        MainWindowTest::TearDown();
    }
    // A song plays (or is paused) as the Play command would have left it.
    void Playing(const std::string& file, bool paused = false) {
        PlayerState& state = State();
        state.CurrentFile = HeapText::Copy(file);
        state.Playing = !paused;
        state.Paused = paused;
        state.Stopped = false;
    }
    // The next song waits for the stop.
    void Pending(const std::string& file) {
        PlayerState& state = State();
        state.CurrentFile = HeapText::Copy(file);
        state.PendingFile = &state.CurrentFile;
        state.ShowPending = true;
    }
    void StopReported() {
        Host().Post(GUIM_STOP);
        Idle();
    }
    std::vector<std::string> FilesPlayed() {
        std::vector<std::string> files;
        for (const testhost::Order& order : OrdersOf(msgPlay)) files.push_back(order.file);
        return files;
    }
    Picture Resource(ULONG id) { return ResourcePicture(Screen().Hab(), id, 21, 21); }
    void ExpectEnded() {
        const PlayerState& state = State();
        EXPECT_TRUE(state.Stopped);
        EXPECT_FALSE(state.Playing);
        EXPECT_FALSE(state.Paused);
        EXPECT_FALSE(state.UserStop);
        EXPECT_FALSE(state.ShowPending);
        EXPECT_EQ(state.ShownTime, 0);
        EXPECT_EQ(ButtonPicture(200), Resource(200));
        EXPECT_EQ(ButtonPicture(201), Resource(212));
        EXPECT_EQ(ButtonPicture(202), Resource(202));
    }
};

TEST_F(StopReport, PendingSongStartsAndIsShown) {
    const SongFile& song = TaggedSong();
    Playing("/music/before.mp3");
    Pending(song.path);
    StopReported();
    const PlayerState& state = State();
    EXPECT_TRUE(state.StopAcknowledged);
    EXPECT_EQ(FilesPlayed(), std::vector<std::string>{song.path});
    EXPECT_EQ(state.PendingFile, nullptr);
    EXPECT_FALSE(state.ShowPending);
    EXPECT_TRUE(state.Playing);
    ASSERT_NE(state.CurrentInfo, nullptr);
    EXPECT_EQ(state.CurrentInfo->Seconds, 5);
    EXPECT_EQ(state.StripText.View(),
              song.title + " - " + song.artist + " - " + song.album + "  [Lighthouse Keeper.mp3]");
    EXPECT_EQ(state.RateDigits, (std::array<std::int16_t, 2>{4, 4}));
    EXPECT_EQ(state.BitrateDigits, (std::array<std::int16_t, 3>{1, 2, 8}));
    EXPECT_TRUE(state.Indicators[6].Lit) << "stereo";
    EXPECT_EQ(state.SongNumberDigits, (std::array<std::int16_t, 3>{-1, -1, -1})) << "a single song has no number";
}

TEST_F(StopReport, PendingSongWhilePausedResumesPlaying) {
    Playing("/music/before.mp3", true);
    Pending(TaggedSong().path);
    StopReported();
    EXPECT_TRUE(State().Playing);
    EXPECT_FALSE(State().Paused);
    EXPECT_EQ(ButtonPicture(200), Resource(210));
    EXPECT_EQ(ButtonPicture(202), Resource(202));
    EXPECT_EQ(FilesPlayed().size(), 1u);
}

TEST_F(StopReport, UnreadablePendingSongIsReportedAndPlaybackEnds) {
    Playing(TaggedSong().path);
    Pending("/no/such/song.mp3");
    StopReported();
    const auto boxes = pm::testing::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text, "Could not read MP3 song.");
    EXPECT_TRUE(FilesPlayed().empty());
    EXPECT_EQ(State().PendingFile, nullptr);
    EXPECT_EQ(State().CurrentInfo, nullptr);
    ExpectEnded();
    // The next stop report finds nothing to retry.
    StopReported();
    EXPECT_EQ(pm::testing::MessageBoxesShown().size(), 1u);
}

TEST_F(StopReport, LoopedSingleSongPlaysAgainWhileItPlays) {
    State().LoopSong = true;
    Playing(TaggedSong().path);
    Host().Post(GUIM_TIME, MPFROMLONG(0));
    Host().Post(GUIM_TIME, MPFROMLONG(4));
    StopReported();
    EXPECT_EQ(FilesPlayed(), std::vector<std::string>{TaggedSong().path});
    EXPECT_TRUE(State().Playing);
    EXPECT_FALSE(State().Stopped);
    // Played again, it stops before the player reports any time (it can no longer be opened):
    // it is not started a third time, and playback ends.
    StopReported();
    EXPECT_EQ(FilesPlayed().size(), 1u);
    ExpectEnded();
}

TEST_F(StopReport, LoopedSongThatNeverPlayedIsNotStartedAgain) {
    State().LoopSong = true;
    // Started by the Play command: no time from the player before its stop report.
    Playing(TaggedSong().path);
    StopReported();
    EXPECT_TRUE(FilesPlayed().empty());
    ExpectEnded();

    // Started as the pending song, which is shown (time 0) while playing: the front end's own
    // time is no report of the player.
    Playing("/music/before.mp3");
    Host().Post(GUIM_TIME, MPFROMLONG(7));
    Idle();  // the report is handled before this thread touches the state again
    Pending(TaggedSong().path);
    StopReported();
    EXPECT_EQ(FilesPlayed(), std::vector<std::string>{TaggedSong().path});
    StopReported();
    EXPECT_EQ(FilesPlayed().size(), 1u);
    ExpectEnded();
}

TEST_F(StopReport, UserStopEndsPlaybackEvenWithLoopOn) {
    State().LoopSong = true;
    Playing(TaggedSong().path, true);
    State().UserStop = true;
    Host().Post(GUIM_TIME, MPFROMLONG(42));
    StopReported();
    EXPECT_TRUE(FilesPlayed().empty());
    ExpectEnded();
}

TEST_F(StopReport, EndOfSongWithoutLoopEndsPlayback) {
    Playing(TaggedSong().path);
    StopReported();
    EXPECT_TRUE(FilesPlayed().empty());
    ExpectEnded();
}

TEST_F(StopReport, AutoCloseClosesTheFrontEndWhenPlaybackEnds) {
    State().AutoClose = true;
    State().LoopSong = true;  // does not hold it open
    Playing(TaggedSong().path);
    Host().Post(GUIM_STOP);
    EXPECT_EQ(Host().WaitForExit(), 0u);
    EXPECT_TRUE(FilesPlayed().empty());
}

}  // namespace
}  // namespace main_test
