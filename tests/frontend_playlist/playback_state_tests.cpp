// The playback state table on the real front end: Play, Stop and Pause (and Play-or-Pause) in
// each state, with nothing to play, a single song or a list; the orders the player gets, the
// flags afterwards, the toolbar pictures and what the window shows.
#include "player_fixture.h"
#include "core/private_messages.h"
#include "host/resource_ids.h"
#include "main_window/commands.h"

namespace {

using player_fixture::BitmapChange;
using player_fixture::Playback;
using player_fixture::PlayerTest;

// The table below relies on this staying under kSingle: song numbers 1 to 3 are list positions,
// and 9 can only mean the single song.
constexpr int kSongs = 3;

// What Prepare offers for playback. Nothing leaves both the list flag and the current file unset,
// Single sets only the file, and List fills the slots and plays from them.
enum class Source { Nothing, Single, List };

using OrderList = std::vector<std::pair<std::int32_t, std::string>>;
using BitmapList = std::vector<BitmapChange>;

class PlaybackStates : public PlayerTest {
protected:
    // The single song is song 9, so it cannot be mistaken for a song of the list.
    static constexpr int kSingle = 9;

    // Brings the shared state back to a known start, since the table test runs all its cases on
    // one front end. The fields are written directly, without commands, so no order reaches the
    // player from here. The position counts only for List and must then be 1 or more; the other
    // sources ignore it, so their cases can leave it at 0.
    void Prepare(Source source, std::int32_t position = 1) {
        PlayerState& state = State();
        state.RandomOrder = false;
        state.LoopSong = false;
        state.UserStop = false;
        state.PendingFile = nullptr;
        state.CurrentFile = nullptr;
        // RandomOrder has to be false before this call, because FillList builds the order with the
        // flag as it stands. FillList also sets FromPlaylist and OrderPos itself.
        if (source == Source::List) {
            FillList(kSongs, position);
        } else {
            // Slots filled by an earlier List case are still there, so this flag is what keeps
            // their songs out of a Nothing or Single case.
            state.FromPlaylist = false;
            if (source == Source::Single) state.CurrentFile = HeapText::Copy(Song(kSingle));
        }
    }
};

// Each case names only what differs from the defaults, and the defaults mean that nothing happens:
// no order, no picture change, the same title. A case that leaves out a field therefore still
// checks that this effect is absent.
TEST_F(PlaybackStates, PlayStopAndPauseInEachState) {
    struct Case {
        const char* what = "";
        USHORT command = 0;
        Playback playback = Playback::Stopped;
        Source source = Source::Nothing;
        std::int32_t position = 0;  // of the list
        Playback playbackAfter = Playback::Stopped;
        int played = 0;             // msgPlay: 0 none, else the song (kSingle for the single one)
        std::int32_t other = -1;    // another order: msgPause or msgStop
        BitmapList bitmaps{};
        int titleSong = 0;          // the title shown afterwards; 0: unchanged
        std::int32_t positionAfter = 0;
    };
    // The recorded changes are compared as whole lists, so their sequence counts and a picture set
    // once too often fails the case as well.
    const BitmapList playing{{200, 210}, {201, 201}};
    const BitmapList resumed{{200, 210}, {202, 202}};
    const BitmapList paused{{200, 200}, {202, 211}};
    const BitmapList stopped{{200, 200}, {201, 212}};
    const BitmapList stoppedFromPause{{201, 212}, {202, 202}};  // play shows its idle picture already
    const Case cases[] = {
        // Play
        {.what = "play with nothing to play", .command = CMD_PLAY, .playback = Playback::Stopped,
         .source = Source::Nothing, .playbackAfter = Playback::Stopped},
        {.what = "play a single song", .command = CMD_PLAY, .playback = Playback::Stopped, .source = Source::Single,
         .playbackAfter = Playback::Playing, .played = kSingle, .bitmaps = playing},
        {.what = "play the list at its cursor", .command = CMD_PLAY, .playback = Playback::Stopped,
         .source = Source::List, .position = 2, .playbackAfter = Playback::Playing, .played = 2,
         .bitmaps = playing, .titleSong = 2, .positionAfter = 2},
        {.what = "play while playing", .command = CMD_PLAY, .playback = Playback::Playing, .source = Source::List,
         .position = 2, .playbackAfter = Playback::Playing, .positionAfter = 2},
        {.what = "play resumes a paused single song", .command = CMD_PLAY, .playback = Playback::Paused,
         .source = Source::Single, .playbackAfter = Playback::Playing, .other = msgPause, .bitmaps = resumed},
        {.what = "play resumes a paused list", .command = CMD_PLAY, .playback = Playback::Paused,
         .source = Source::List, .position = 3, .playbackAfter = Playback::Playing, .other = msgPause,
         .bitmaps = resumed, .positionAfter = 3},
        // Stop
        {.what = "stop with nothing", .command = CMD_STOP, .playback = Playback::Stopped, .source = Source::Nothing,
         .playbackAfter = Playback::Stopped},
        {.what = "stop a stopped single song", .command = CMD_STOP, .playback = Playback::Stopped,
         .source = Source::Single, .playbackAfter = Playback::Stopped},
        {.what = "stop rewinds a stopped list", .command = CMD_STOP, .playback = Playback::Stopped,
         .source = Source::List, .position = 3, .playbackAfter = Playback::Stopped, .titleSong = 1,
         .positionAfter = 1},
        {.what = "stop at the start of a stopped list", .command = CMD_STOP, .playback = Playback::Stopped,
         .source = Source::List, .position = 1, .playbackAfter = Playback::Stopped, .positionAfter = 1},
        {.what = "stop a playing single song", .command = CMD_STOP, .playback = Playback::Playing,
         .source = Source::Single, .playbackAfter = Playback::Stopped, .other = msgStop, .bitmaps = stopped},
        {.what = "stop a playing list: no advance", .command = CMD_STOP, .playback = Playback::Playing,
         .source = Source::List, .position = 2, .playbackAfter = Playback::Stopped, .other = msgStop,
         .bitmaps = stopped, .positionAfter = 2},
        {.what = "stop a paused list", .command = CMD_STOP, .playback = Playback::Paused, .source = Source::List,
         .position = 2, .playbackAfter = Playback::Stopped, .other = msgStop, .bitmaps = stoppedFromPause,
         .positionAfter = 2},
        // Pause
        {.what = "pause while stopped", .command = CMD_PAUSE, .playback = Playback::Stopped,
         .source = Source::Single, .playbackAfter = Playback::Stopped},
        {.what = "pause a playing single song", .command = CMD_PAUSE, .playback = Playback::Playing,
         .source = Source::Single, .playbackAfter = Playback::Paused, .other = msgPause, .bitmaps = paused},
        {.what = "pause a playing list", .command = CMD_PAUSE, .playback = Playback::Playing, .source = Source::List,
         .position = 2, .playbackAfter = Playback::Paused, .other = msgPause, .bitmaps = paused, .positionAfter = 2},
        {.what = "pause again resumes", .command = CMD_PAUSE, .playback = Playback::Paused, .source = Source::Single,
         .playbackAfter = Playback::Playing, .other = msgPause, .bitmaps = resumed},
        // Play or pause
        {.what = "play-or-pause while playing pauses", .command = CMD_PLAY_OR_PAUSE, .playback = Playback::Playing,
         .source = Source::Single, .playbackAfter = Playback::Paused, .other = msgPause, .bitmaps = paused},
        {.what = "play-or-pause while paused resumes", .command = CMD_PLAY_OR_PAUSE, .playback = Playback::Paused,
         .source = Source::Single, .playbackAfter = Playback::Playing, .other = msgPause, .bitmaps = resumed},
        {.what = "play-or-pause while stopped plays", .command = CMD_PLAY_OR_PAUSE, .playback = Playback::Stopped,
         .source = Source::Single, .playbackAfter = Playback::Playing, .played = kSingle, .bitmaps = playing},
    };
    Start();
    // Taken once after start-up and put back before every command, so that an unchanged title can
    // be told from one left by an earlier case.
    const std::string startTitle = Title();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sequence matters: filling the list posts a message that may touch the window, so the
        // playback flags and the title are set after it, and the records are cleared last. What is
        // recorded from then on comes from the command alone.
        Prepare(c.source, c.position);
        SetPlayback(c.playback);
        State().StripText = HeapText::Copy(startTitle);
        ClearRecords();

        Command(c.command);
        EXPECT_EQ(PlaybackNow(), c.playbackAfter);
        OrderList expected;
        // No case expects both orders. Code -1 stands for none, which is why the test is for zero
        // or more.
        if (c.other >= 0) expected.emplace_back(c.other, "");
        // A list song is given by its position and looked up through the play order; here the
        // order runs in turn, so position 2 gives song2.mp3. The single song has no position and
        // is named directly.
        if (c.played != 0) expected.emplace_back(msgPlay, c.played == kSingle ? SongFile(kSingle) : FileAt(c.played));
        EXPECT_EQ(Orders(), expected);
        EXPECT_EQ(Bitmaps(), c.bitmaps);
        if (c.titleSong == 0) {
            EXPECT_EQ(Title(), startTitle);
        } else {
            EXPECT_TRUE(Title().starts_with("Song " + std::to_string(c.titleSong))) << Title();
        }
        // Without a list the cursor keeps whatever an earlier case left, so it is checked for List
        // only.
        if (c.source == Source::List) {
            EXPECT_EQ(State().OrderPos, c.positionAfter);
            EXPECT_TRUE(State().FromPlaylist);
        }
        // Command returns once the host is idle, so the stop report that answers msgStop has been
        // handled by now. Neither field may outlast the command, even after a stop.
        EXPECT_FALSE(State().UserStop);
        EXPECT_EQ(State().PendingFile, nullptr);
    }
    EXPECT_TRUE(Errors().empty());
}

// Position 1 means the first entry of the drawn order, not song 1. If order[0] is 14, the title
// must begin with "Song 14" and the last digit shown must be 4.
TEST_F(PlaybackStates, StopRewindsARandomListToTheFirstSongOfItsOrder) {
    constexpr int kMany = 20;
    Start();
    // Set before FillList, which builds the order; set later, the list would still run in turn.
    State().RandomOrder = true;
    FillList(kMany, 7);
    const std::vector<std::int32_t> order = Order(kMany);
    SetPlayback(Playback::Stopped);
    Command(CMD_STOP);
    EXPECT_EQ(State().OrderPos, 1);
    EXPECT_EQ(Order(kMany), order);  // the order stays
    EXPECT_TRUE(Title().starts_with("Song " + std::to_string(order[0]))) << Title();
    EXPECT_EQ(NumberDigits()[2], order[0] % 10);
    EXPECT_TRUE(Orders().empty());
}

// The current information starts out as that of a different, slower stream. If the rewind kept it,
// the digits would stay at 064 instead of changing to the 128 of song 1.
TEST_F(PlaybackStates, RewindingToASongWhoseInformationIsNotReadYetReadsItsFile) {
    Start();
    FillList(kSongs, 3);
    host->Item<PlaylistSlots>(OrdPlaylist)[0]->Info = nullptr;  // the worker has not reached it
    auto slower = std::make_unique<SongInfo>();
    slower->Layer = 3;
    slower->BitrateIndex = 5;  // 64 kbit/s
    State().CurrentInfo = std::move(slower);
    Post(MWM_SHOWSTREAM);
    // Proves that the old bitrate is really on show, so the later 128 must come from the rewind.
    ASSERT_EQ(State().BitrateDigits, (std::array<std::int16_t, 3>{0, 6, 4}));
    SetPlayback(Playback::Stopped);

    Command(CMD_STOP);
    EXPECT_EQ(State().OrderPos, 1);
    ASSERT_NE(State().CurrentInfo, nullptr);
    // The length Song writes into its files; the slot has no information to offer, so it has to be
    // read from there.
    EXPECT_EQ(State().CurrentInfo->Seconds, 10);
    EXPECT_EQ(State().BitrateDigits, (std::array<std::int16_t, 3>{1, 2, 8}));
    EXPECT_TRUE(Title().starts_with("Song 1")) << Title();
}

TEST_F(PlaybackStates, TheInactiveLookShowsTheSecondSetOfPictures) {
    Start();
    Prepare(Source::Single);
    State().InactiveLook = 1;
    Command(CMD_PLAY);
    Command(CMD_PAUSE);
    Command(CMD_STOP);
    // One record spans all three commands, two changes each: play, pause, then stop from pause.
    // Every picture number is 20 above its counterpart in the table test, for example 230 for 210
    // and 232 for 212, while the button commands stay the same.
    EXPECT_EQ(Bitmaps(), (BitmapList{{200, 230}, {201, 221}, {200, 220}, {202, 231}, {201, 232}, {202, 222}}));
    State().InactiveLook = 0;
}

}  // namespace
