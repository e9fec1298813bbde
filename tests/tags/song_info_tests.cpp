/*
 * Checks that copying a song record gives the destination its own tag and texts, and that a song's
 * name is derived from its path. The copy test keeps one destination throughout, so each later
 * step runs over what the step before it left there.
 */
#include <gtest/gtest.h>

#include "core/song_info.h"
#include "tags/song_name.h"

namespace {

TEST(CopySongInfo, CopiesDeeplyAndFreesTheOldDestination) {
    SongInfo source;
    // Above 4,294,967,295, so a copy through 32 bits would lose part of the size.
    source.FileSize = 5'000'000'000;
    source.Layer = 3;
    source.Seconds = 312;
    source.Tag = std::make_unique<TagInfo>();
    source.Tag->Title = HeapText::Copy("Title");
    source.Tag->Comment = HeapText::Copy("Comment");
    source.Tag->Genre = 17;

    auto destination = std::make_unique<SongInfo>();
    CopySongInfo(&source, destination);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->FileSize, 5'000'000'000);
    EXPECT_EQ(destination->Layer, 3);
    EXPECT_EQ(destination->Seconds, 312);
    ASSERT_NE(destination->Tag, nullptr);
    EXPECT_NE(destination->Tag.get(), source.Tag.get());
    EXPECT_NE(destination->Tag->Title.Get(), source.Tag->Title.Get());
    EXPECT_EQ(destination->Tag->Title.View(), "Title");
    EXPECT_TRUE(destination->Tag->Artist.IsNull());
    EXPECT_EQ(destination->Tag->Comment.View(), "Comment");
    EXPECT_EQ(destination->Tag->Genre, 17);

    source.Tag.reset();
    CopySongInfo(&source, destination);
    EXPECT_EQ(destination->Tag, nullptr);
    // A null source leaves the destination null, and freeing that null pointer below must be
    // accepted too.
    CopySongInfo(nullptr, destination);
    EXPECT_EQ(destination, nullptr);
    FreeSongInfo(destination);
    EXPECT_EQ(destination, nullptr);
}

TEST(SongNameFromFile, TakesTheLastComponentWithoutAnMpExtension) {
    // Both slash kinds separate components, and the extension test ignores case: /a.b/c.d.Mp2
    // gives c.d.Mp2, then c.d.
    const std::pair<const char*, const char*> cases[] = {
        {"/music/Song.MP3", "Song"},     {"C:\\music\\Song.mp3", "Song"}, {"lists/All.mpl", "All"},
        {"/music/take.wav", "take.wav"}, {"/a.b/c.d.Mp2", "c.d"},         {"no extension", "no extension"},
        {"/music/.mp3", ""},             {"/music/", ""},                 {"", ""},
        {"/x/mix.tape.mpeg", "mix.tape"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(SongNameFromFile(path).View(), name) << path;
}

}  // namespace
