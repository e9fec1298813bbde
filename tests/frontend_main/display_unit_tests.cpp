// The display's rules on PlayerState alone: time digits and colon, small digit groups, the
// title composed for a song, the volume step for a pointer row.
#include <gtest/gtest.h>

#include "core/player_state.h"
#include "main_window/display.h"
#include "main_window/display_internal.h"
#include "main_window/mouse.h"
#include "settings/settings.h"

namespace {

using Digits4 = std::array<std::int16_t, 4>;
using Digits3 = std::array<std::int16_t, 3>;

// Each test gets a fresh PlayerState and default settings in the globals ThePlayerState and
// TheSettings, so digits, lamps or a held song left by one test cannot reach the next.
class DisplayRules : public ::testing::Test {
protected:
    void SetUp() override {
        ThePlayerState = std::make_unique<PlayerState>();
        DefaultSettings();
    }
    void TearDown() override {
        ThePlayerState = nullptr;
        FreeSettings();
    }
    // Replaces the whole SongInfo, so a tag held for an earlier case goes with it. Seconds is the
    // length from which the remaining time is counted.
    static void HoldSong(std::int32_t seconds) {
        ThePlayerState->CurrentInfo = std::make_unique<SongInfo>();
        ThePlayerState->CurrentInfo->Seconds = seconds;
    }
    static bool ColonLit() { return ThePlayerState->Indicators[0].Lit; }
};

// The time is cut into minutes and two-digit seconds, with -1 for a blank cell. In mode 1 the
// elapsed time is taken from the song's length: 100 - 30 = 70 seconds, shown as 1:10, hence {-1,
// 1, 1, 0}. In these cases the colon is lit on an even second and dark on an odd one or a blank
// display.
TEST_F(DisplayRules, TimeDigitsAndColon) {
    struct Case {
        std::int32_t seconds;
        std::uint8_t mode;        // 0 elapsed, 1 remaining
        std::int32_t songLength;  // -1: no SongInfo held
        Digits4 digits;
        bool colon;
    };
    const Case cases[] = {
        {0, 0, -1, {-1, 0, 0, 0}, true},       // 0:00 with the leading minute digit blank
        {59, 0, -1, {-1, 0, 5, 9}, false},
        {65, 0, -1, {-1, 1, 0, 5}, false},
        {3600, 0, -1, {6, 0, 0, 0}, true},     // 60:00
        {6000, 0, -1, {1, 0, 0, 0}, true},     // the first four characters of "10000"
        {-1, 0, -1, {-1, -1, -1, -1}, false},  // blank
        {30, 1, 100, {-1, 1, 1, 0}, true},     // 70 seconds left
        {130, 1, 100, {-1, 0, 0, 0}, true},    // beyond the end: 0:00, never negative
        {30, 1, -1, {-1, 0, 3, 0}, true},      // no SongInfo: the elapsed time
        {-1, 1, 100, {-1, -1, -1, -1}, false},
    };
    for (const Case& c : cases) {
        TheSettings->TimeMode = c.mode;
        ThePlayerState->CurrentInfo = nullptr;
        if (c.songLength >= 0) HoldSong(c.songLength);
        // ShowTime does nothing when given the time already in ShownTime. No case uses -2, while
        // -1 is the blank display, so the digits are worked out anew whatever the case before
        // left.
        ThePlayerState->ShownTime = -2;
        ShowTime(c.seconds, false);
        EXPECT_EQ(ThePlayerState->ShownTime, c.seconds);
        EXPECT_EQ(ThePlayerState->TimeDigits, c.digits) << c.seconds << " s, mode " << int{c.mode};
        EXPECT_EQ(ColonLit(), c.colon) << c.seconds << " s, mode " << int{c.mode};
    }
}

TEST_F(DisplayRules, SameTimeAgainChangesNothing) {
    ShowTime(42, false);
    // Digits that 42 seconds can never give: had the second call worked them out again, they would
    // have become {-1, 0, 4, 2}.
    ThePlayerState->TimeDigits = {7, 7, 7, 7};
    ShowTime(42, false);
    EXPECT_EQ(ThePlayerState->TimeDigits, (Digits4{7, 7, 7, 7}));
}

// Unlike the time, a small group is filled with leading zeros (7 gives 0, 0, 7) and a number too
// long keeps its front (1234 gives 1, 2, 3). -1 blanks the cells. Song number and song count share
// lamp 5.
TEST_F(DisplayRules, SmallDigitGroupsShowTheFirstDigits) {
    PlayerState& state = *ThePlayerState;
    ShowDigits(1234, DigitGroup::SongCount, false);
    EXPECT_EQ(state.SongCountDigits, (Digits3{1, 2, 3}));
    EXPECT_TRUE(state.Indicators[5].Lit);
    ShowDigits(1000, DigitGroup::SongNumber, false);
    EXPECT_EQ(state.SongNumberDigits, (Digits3{1, 0, 0}));
    ShowDigits(7, DigitGroup::SongNumber, false);
    EXPECT_EQ(state.SongNumberDigits, (Digits3{0, 0, 7}));
    ShowDigits(-1, DigitGroup::SongNumber, false);
    EXPECT_EQ(state.SongNumberDigits, (Digits3{-1, -1, -1}));
    EXPECT_FALSE(state.Indicators[5].Lit) << "the separator follows the group shown last";
    ShowDigits(44, DigitGroup::SampleRate, false);
    EXPECT_EQ(state.RateDigits, (std::array<std::int16_t, 2>{4, 4}));
    EXPECT_TRUE(state.Indicators[4].Lit);
    ShowDigits(128, DigitGroup::Bitrate, false);
    EXPECT_EQ(state.BitrateDigits, (Digits3{1, 2, 8}));
    EXPECT_TRUE(state.Indicators[3].Lit);
}

// Type 0 gives the file name without its extension. Type 1 joins the tag's fields that are present
// with " - ", so a missing artist leaves no doubled separator. Type 2 adds the full file name in
// brackets, but falls back to the bare name when there is nothing to put before it.
TEST_F(DisplayRules, SongTitleByScrollType) {
    struct Case {
        std::int32_t scrollType;
        bool info;
        const char* title;
        const char* artist;
        const char* album;
        const char* expected;
    };
    const Case cases[] = {
        {0, true, "T", "A", "Al", "song"},
        {1, true, "T", "A", "Al", "T - A - Al"},
        {1, true, "T", nullptr, "Al", "T - Al"},
        {2, true, nullptr, "A", nullptr, "A  [song.mp3]"},
        {2, true, nullptr, nullptr, nullptr, "song"},  // a tag without title, artist or album
        {2, false, nullptr, nullptr, nullptr, "song"},
    };
    for (const Case& c : cases) {
        TheSettings->ScrollType = c.scrollType;
        ThePlayerState->CurrentInfo = nullptr;
        // Without info CurrentInfo stays null, which is a different path from a tag whose fields
        // are all unset; both must end at the file name.
        if (c.info) {
            HoldSong(60);
            auto tag = std::make_unique<TagInfo>();
            if (c.title) tag->Title = HeapText::Copy(c.title);
            if (c.artist) tag->Artist = HeapText::Copy(c.artist);
            if (c.album) tag->Album = HeapText::Copy(c.album);
            ThePlayerState->CurrentInfo->Tag = std::move(tag);
        }
        EXPECT_EQ(main_display::ComposeSongTitle("/music/song.mp3").View(), c.expected) << c.expected;
    }
}

// From row 27 up, three rows make one step: row 50 would be (50 - 24) / 3 = 8, and row 81 reaches
// 19, where the step is capped.
TEST(VolumeStep, PointerRowsGiveTheirSteps) {
    struct Case {
        USHORT y;
        std::int16_t step;
    };
    // The last two rows are negative when read as signed 16-bit values (65535 is -1), as for a
    // pointer dragged below the window, and must give 0 instead of the cap.
    for (const Case& c : {Case{0, 0}, Case{26, 0}, Case{27, 1}, Case{29, 1}, Case{30, 2}, Case{32, 2}, Case{33, 3},
                          Case{81, 19}, Case{82, 19}, Case{500, 19}, Case{65535, 0}, Case{32768, 0}}) {
        EXPECT_EQ(VolumeStepAt(c.y), c.step) << "y " << c.y;
    }
}

}  // namespace
