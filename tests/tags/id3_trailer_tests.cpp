/*
 * Checks the 128-byte tag block at a song's end in both directions: ParseTrailer turns a block
 * into a TagInfo, BuildTrailer makes a block from texts. The slots start at 3 (title), 33
 * (artist), 63 (album), 93 (year) and 97 (comment), with the genre in byte 127. Blocks for parsing
 * are put together by hand, so that a mistake shared by both functions cannot hide.
 */
#include "tags/id3_trailer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Block = std::array<std::uint8_t, kTrailerLength>;

// Later steps overwrite earlier ones: the fill first, then marker, texts and genre. Texts are not
// cut to their slots, so a longer one runs into the next slot.
Block TrailerOf(std::string_view marker, std::initializer_list<std::pair<std::size_t, std::string_view>> slots,
                std::uint8_t fill, std::uint8_t genre) {
    Block block;
    block.fill(fill);
    std::copy(marker.begin(), marker.end(), block.begin());
    for (const auto& [offset, text] : slots) std::copy(text.begin(), text.end(), block.begin() + offset);
    block[127] = genre;
    return block;
}

std::string_view ViewOf(const Block& block, std::size_t offset, std::size_t length) {
    return {reinterpret_cast<const char*>(block.data()) + offset, length};
}

TEST(Trailer, SlotsEndAtNulAndLoseTrailingBlanks) {
    Block block = TrailerOf("TAG", {{3, "Song"}, {33, "Band"}, {63, "  x"}, {93, "1999"}}, ' ', 17);
    std::fill(block.begin() + 3 + 4, block.begin() + 33, 0);      // title padded with NUL
    std::fill(block.begin() + 97, block.begin() + 127, ' ');     // comment of blanks only
    const std::unique_ptr<TagInfo> tag = ParseTrailer(block);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Title.View(), "Song");
    EXPECT_EQ(tag->Artist.View(), "Band");
    EXPECT_EQ(tag->Album.View(), "  x");
    EXPECT_EQ(tag->Year.View(), "1999");
    EXPECT_TRUE(tag->Comment.IsNull());
    EXPECT_EQ(tag->Genre, 17);
}

TEST(Trailer, TextBehindANulIsIgnoredAndTheCommentHasAll30Bytes) {
    // The zero fill leaves a NUL at byte 5, between "ab" in 3 to 4 and "hidden" from 6. The
    // comment is exactly 30 characters, so its Z lands in byte 126, right before the genre.
    Block block = TrailerOf("TAG", {{3, "ab"}, {6, "hidden"}, {97, "comment reaching byte 126 ...Z"}}, 0, 255);
    const std::unique_ptr<TagInfo> tag = ParseTrailer(block);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Title.View(), "ab");
    EXPECT_TRUE(tag->Artist.IsNull());
    EXPECT_EQ(tag->Comment.View(), "comment reaching byte 126 ...Z");
    EXPECT_EQ(tag->Genre, 255);
}

TEST(Trailer, OnlyUpperCaseTagCounts) {
    EXPECT_EQ(ParseTrailer(TrailerOf("tag", {{3, "Song"}}, ' ', 0)), nullptr);
    EXPECT_EQ(ParseTrailer(TrailerOf("TAg", {{3, "Song"}}, ' ', 0)), nullptr);
}

TEST(Trailer, Latin1SlotsBecomeUtf8AndUtf8SlotsStay) {
    const std::unique_ptr<TagInfo> tag =
        ParseTrailer(TrailerOf("TAG", {{3, "Caf\xE9"}, {33, "Caf\xC3\xA9"}, {63, "\xFC\xDF"}}, ' ', 0));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Title.View(), "Caf\xC3\xA9");
    EXPECT_EQ(tag->Artist.View(), "Caf\xC3\xA9");
    EXPECT_EQ(tag->Album.View(), "\xC3\xBC\xC3\x9F");
}

TEST(Trailer, BuildPadsWithBlanksAndCutsAfterConverting) {
    const std::string title40(40, 'T');
    const Block block = BuildTrailer(title40, "Caf\xC3\xA9 \xCE\xA9", nullptr, "20011", "", 200);
    EXPECT_EQ(ViewOf(block, 0, 3), "TAG");
    EXPECT_EQ(ViewOf(block, 3, 30), std::string(30, 'T'));
    // The omega has no Latin-1 character and becomes a question mark; the six converted bytes are
    // followed by 24 blanks.
    EXPECT_EQ(ViewOf(block, 33, 30), "Caf\xE9 ?" + std::string(24, ' '));
    EXPECT_EQ(ViewOf(block, 63, 30), std::string(30, ' '));
    EXPECT_EQ(ViewOf(block, 93, 4), "2001");
    EXPECT_EQ(ViewOf(block, 97, 30), std::string(30, ' '));
    EXPECT_EQ(block[127], 200);
    // 30 characters of two UTF-8 bytes each fill the slot exactly once converted.
    std::string umlauts;
    // 31 characters are 62 bytes in UTF-8. Cutting to 30 bytes before converting would leave only
    // 15 of them.
    for (int i = 0; i < 31; ++i) umlauts += "\xC3\xBC";
    EXPECT_EQ(ViewOf(BuildTrailer(umlauts, nullptr, nullptr, nullptr, nullptr, 0), 3, 30), std::string(30, '\xFC'));
}

TEST(Trailer, WrittenBlockReadsBack) {
    const std::unique_ptr<TagInfo> tag =
        ParseTrailer(BuildTrailer("T\xC3\xADtulo", "Artist", "Album", "1999", "Comment", 12));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Title.View(), "T\xC3\xADtulo");
    EXPECT_EQ(tag->Comment.View(), "Comment");
    EXPECT_EQ(tag->Genre, 12);
}

}  // namespace
