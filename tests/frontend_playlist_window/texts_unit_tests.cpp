// The texts the playlist window makes by itself: its title, the row texts, a typed genre and
// the cut of a cell to its tag slot.
#include <gtest/gtest.h>

#include "playlist/playlist_row.h"
#include "playlist_window/cell_editing.h"
#include "playlist_window/title.h"
#include "tags/genres.h"
#include "text/encoding.h"

namespace {

// Stands for a song whose play time is not known. TotalOf counts such a song but adds no time for
// it.
constexpr std::int32_t kNoInformation = -1;

// Builds the title facts song by song. Count rises for each entry, the time only for known ones,
// so {kNoInformation, 150, kNoInformation} gives three songs and 02:30.
PlaylistTitleFacts TotalOf(std::initializer_list<std::int32_t> times) {
    PlaylistTitleFacts facts;
    facts.ListName = "Playlist.mpl";
    for (const std::int32_t seconds : times) {
        ++facts.Count;
        if (seconds != kNoInformation) AddPlayTime(seconds, facts);
    }
    return facts;
}

TEST(PlaylistTitle, CountsSongsAndAddsTheirTimes) {
    struct Case {
        std::initializer_list<std::int32_t> times;
        const char* count;
    };
    // The hour field appears only once the sum reaches an hour: 59 stays 00:59, while 3599 + 1 =
    // 3600 becomes 01:00:00. 185 + 3539 = 3724 seconds is 1 hour, 2 minutes and 4 seconds. An
    // empty list has no time in brackets at all.
    const Case cases[] = {
        {{}, "empty playlist"},
        {{59}, "1 song in playlist (00:59)"},
        {{185, 3539}, "2 songs in playlist (01:02:04)"},
        {{kNoInformation, 150, kNoInformation}, "3 songs in playlist (02:30)"},
        {{7500, 1}, "2 songs in playlist (02:05:01)"},
        {{3599, 1}, "2 songs in playlist (01:00:00)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaylistTitleText(TotalOf(c.times)), std::string("Playlist: \"Playlist.mpl\" - ") + c.count);
    }
}

TEST(PlaylistTitle, NamesWhatIsModified) {
    PlaylistTitleFacts facts = TotalOf({60});
    facts.ListName = "party.mpl";
    // The first flag is the list, the second the tags. The suffix stands between the quoted name
    // and the count, and both flags together share one pair of brackets.
    const std::pair<std::pair<bool, bool>, const char*> cases[] = {
        {{false, false}, ""},
        {{true, false}, " (list modified)"},
        {{false, true}, " (tags modified)"},
        {{true, true}, " (tags & list modified)"},
    };
    for (const auto& [flags, suffix] : cases) {
        facts.ListModified = flags.first;
        facts.TagsModified = flags.second;
        EXPECT_EQ(PlaylistTitleText(facts),
                  std::string("Playlist: \"party.mpl\"") + suffix + " - 1 song in playlist (01:00)");
    }
}

TEST(PlaylistRowTexts, TimeFileNameAndChecksum) {
    EXPECT_EQ(TimeTextOf(185).View(), "03:05");
    // Minutes in a row do not roll over into hours, unlike in the title: 7500 seconds is 125:00
    // here but would be 02:05:00 there.
    EXPECT_EQ(TimeTextOf(125 * 60).View(), "125:00");
    EXPECT_EQ(TimeTextOf(0).View(), "00:00");
    EXPECT_EQ(FileNameOf("/music/a b/song.mp3").View(), "song.mp3");
    // Both kinds of path separator end the folder part, and a path without one is the file name
    // already.
    EXPECT_EQ(FileNameOf("C:\\MUSIC\\SONG.MP3").View(), "SONG.MP3");
    EXPECT_EQ(FileNameOf("plain").View(), "plain");

    PlaylistRow row;
    // A null information pointer means nothing is known about the song. The row must still be
    // complete: "n/a" for time and bitrate, 255 for no genre, and a text that is not null in the
    // title.
    FillRow(row, nullptr, "/music/ab");
    EXPECT_EQ(row.TimeText.View(), "n/a");
    EXPECT_EQ(row.BitrateText.View(), "n/a");
    EXPECT_EQ(row.GenreNumber, 255);
    EXPECT_FALSE(row.Title.IsNull()) << "every cell has a text";
    // "ab": 'a' * 1 + 'b' * 2.
    EXPECT_EQ(row.Checksum, 97u + 98u * 2u);
    EXPECT_FALSE(RowTagsModified(row));
    // Replacing the cell text is enough to make the row count as modified; no flag is set here.
    row.Title = HeapText::Copy("x");
    EXPECT_TRUE(RowTagsModified(row));
    FreeRowTexts(row);
}

TEST(PlaylistRowTexts, FilledFromSongInformation) {
    SongInfo info;
    info.Version = 0;
    info.Layer = 3;
    // Version, layer and index select the bitrate together. Layers count from 1, so in
    // BitrateTable this is [0][2][9].
    info.BitrateIndex = 9;  // 128 kbit/s
    info.Seconds = 3 * 60 + 5;
    info.Tag = std::make_unique<TagInfo>();
    info.Tag->Title = HeapText::Copy("Title");
    info.Tag->Genre = 17;
    // The genre name has to be in the shared table before FillRow runs, because the tag holds only
    // the number 17.
    GenreTable[17] = HeapText::Copy("Rock");
    PlaylistRow row;
    FillRow(row, &info, "/m/song.mp3");
    EXPECT_EQ(row.TimeText.View(), "03:05");
    EXPECT_EQ(row.BitrateText.View(), "128 kb/s");
    EXPECT_EQ(row.Title.View(), "Title");
    // The tag has no artist, which gives an empty cell rather than "n/a".
    EXPECT_EQ(row.Artist.View(), "");
    EXPECT_EQ(row.GenreText.View(), "Rock");
    EXPECT_EQ(row.GenreNumber, 17);
    ASSERT_NE(row.Info, nullptr);
    EXPECT_NE(row.Info.get(), &info) << "the row keeps a copy";
    FreeRowTexts(row);
    // GenreTable outlives the test, so the names are released here and do not reach the tests that
    // follow.
    FreeGenres();
}

TEST(GenreCell, TypedTextsBecomeGenres) {
    GenreTable[17] = HeapText::Copy("Rock");
    GenreTable[78] = HeapText::Copy("Rock & Roll");
    GenreTable[79] = HeapText::Copy("Hard Rock");
    GenreTable[254] = HeapText::Copy("Last");
    struct Case {
        const char* typed;
        std::int32_t number;
        const char* shown;
    };
    // Numbers outside the range, such as 300 and -1, end up at 254, while 255 is taken as no
    // genre. Names ignore case, and "rock" finds the exact name although "Rock & Roll" begins the
    // same way. A partial name is enough for "hard" and "ROCK &", but "roc" finds nothing. A
    // number without a name, such as 5, is kept and shown as "Unknown".
    const Case cases[] = {
        {"", 255, ""},          {"17", 17, "Rock"},      {"300", 254, "Last"}, {"-1", 254, "Last"},
        {"255", 255, ""},       {"rock", 17, "Rock"},    {"ROCK &", 78, "Rock & Roll"},
        {"hard", 79, "Hard Rock"}, {"roc", 255, "Unknown"}, {"xyz", 255, "Unknown"}, {"5", 5, "Unknown"},
    };
    for (const Case& c : cases) {
        const GenreChoice choice = GenreFromCell(c.typed);
        EXPECT_EQ(choice.Number, c.number) << c.typed;
        EXPECT_EQ(choice.Text.View(), c.shown) << c.typed;
    }
    FreeGenres();
}

TEST(GenreCell, WithoutGenreNamesNumbersStayAndNamesAreUnknown) {
    // Empties the shared table first, so the result does not depend on which tests ran before.
    FreeGenres();
    struct Case {
        const char* typed;
        std::int32_t number;
        const char* shown;
    };
    // An unknown name and an empty cell both give 255; only the shown text tells them apart.
    const Case cases[] = {{"0", 0, "Unknown"}, {"254", 254, "Unknown"}, {"rock", 255, "Unknown"}, {"", 255, ""}};
    for (const Case& c : cases) {
        const GenreChoice choice = GenreFromCell(c.typed);
        EXPECT_EQ(choice.Number, c.number) << c.typed;
        EXPECT_EQ(choice.Text.View(), c.shown) << c.typed;
    }
}

TEST(TagSlotCut, CountsTheLatin1FormOfTheText) {
    // "Ü" takes two bytes in UTF-8 and one in the tag: "Ünder" fits as many characters as "Under".
    EXPECT_EQ(Latin1PrefixBytes("Under", 3), 3u);
    // The limit counts Latin-1 characters, the result counts UTF-8 bytes: two for "Ü" and one each
    // for "n" and "d" make 4.
    EXPECT_EQ(Latin1PrefixBytes("Ünder", 3), 4u);
    EXPECT_EQ(Latin1PrefixBytes("short", 30), 5u);
    // The literal is split because "\xAC1" would be read as one longer hex escape.
    EXPECT_EQ(Latin1PrefixBytes("\xE2\x82\xAC" "1", 1), 3u) << "a character outside Latin-1 is one '?'";
    EXPECT_EQ(Latin1PrefixBytes("\xFF\xFE", 1), 1u) << "a byte that is no UTF-8 stays one byte";
}

}  // namespace
