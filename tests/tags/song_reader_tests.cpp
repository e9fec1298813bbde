// The frame search, the play time and the tag, through the reader on songs made in memory.
#include "tags/song_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "memory_song.h"
#include "tags/mpeg_frame.h"

namespace {

std::vector<std::uint8_t> SongWithHeaderAt(std::size_t offset, std::size_t size) {
    // Zero bytes hold no frame sync, so the header put at offset is the one place where the search
    // can stop.
    std::vector<std::uint8_t> bytes(size);
    Put(bytes, offset, kMpeg1Layer3);
    return bytes;
}

TEST(FrameSearch, TestsOffsetZeroThenFiveTo1023) {
    struct Case {
        std::size_t headerAt;
        bool found;
    };
    // Offsets between 0 and 5 are passed over and 1023 is the last one tried, so a lone header at
    // 4 or 1024 is not found.
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {4, false}, {5, true}, {512, true}, {1023, true},
                          {1024, false}};
    for (const Case& c : cases) {
        MemorySong song(SongWithHeaderAt(c.headerAt, 4000));
        SongInfo info;
        EXPECT_EQ(ReadSongInfoFrom(song, info, false), c.found) << "header at " << c.headerAt;
    }
}

TEST(FrameSearch, SkippedOffsetsLetTheNextHeaderWin) {
    std::vector<std::uint8_t> bytes = SongWithHeaderAt(2, 4000);
    Put(bytes, 700, std::array<std::uint8_t, 4>{0xFF, 0xF3, 0x40, 0xC0});  // MPEG-2
    MemorySong song(bytes);
    SongInfo info;
    ASSERT_TRUE(ReadSongInfoFrom(song, info, false));
    EXPECT_EQ(info.Version, 1);
}

TEST(FrameSearch, ShortFiles) {
    // The tag is asked for in both reads, yet a 4-byte file is shorter than the 128 bytes of an
    // ID3v1 tag, so Tag stays null.
    SongInfo info;
    MemorySong threeBytes({0xFF, 0xFB, 0x90});
    EXPECT_FALSE(ReadSongInfoFrom(threeBytes, info, true));
    MemorySong justAHeader(std::vector<std::uint8_t>(kMpeg1Layer3.begin(), kMpeg1Layer3.end()));
    EXPECT_TRUE(ReadSongInfoFrom(justAHeader, info, true));
    EXPECT_EQ(info.FileSize, 4);
    EXPECT_EQ(info.Tag, nullptr);
}

TEST(FrameSearch, PlayTimeCountsTheWholeFile) {
    // The header stands for 16,000 bytes a second, so 4,000,000 bytes make 250 seconds.
    MemorySong song(SongWithHeaderAt(0, 4'000'000));
    SongInfo info;
    ASSERT_TRUE(ReadSongInfoFrom(song, info, true));
    EXPECT_EQ(info.FileSize, 4'000'000);
    EXPECT_EQ(info.Seconds, 250);
    EXPECT_EQ(info.Tag, nullptr);
    EXPECT_LE(song.reads, 2);
}

// Builds a tag whose header gives the body length in 7-bit groups, not counting the 10 header
// bytes and the 10 footer bytes. 3000 is stored as 23 and 56, as 23 * 128 + 56 = 3000. Just the
// two low groups are filled, so bodyLength must stay below 16,384.
std::vector<std::uint8_t> Id3v2Tag(std::size_t bodyLength, bool footer) {
    std::vector<std::uint8_t> tag = {'I', 'D', '3', 4, 0, static_cast<std::uint8_t>(footer ? 0x10 : 0), 0, 0,
                                     static_cast<std::uint8_t>(bodyLength >> 7), static_cast<std::uint8_t>(bodyLength & 0x7F)};
    // The footer is plain filler too, so flag 0x10 is the one sign that 10 more bytes have to be
    // skipped.
    tag.resize(10 + bodyLength + (footer ? 10 : 0), 0xFF);  // 0xFF bytes: nothing there may count
    return tag;
}

TEST(FrameSearch, SearchesBehindALeadingId3v2Tag) {
    struct Case {
        std::size_t tagBody;  // below 1018 the first read holds part of the audio already
        bool footer;
        std::size_t headerBehindTag;
        bool found;
    };
    // Offsets are counted from the end of the tag and follow the rule for the start of a file: 5
    // and 1023 are found, 2 and 1024 are not. Bodies of 1017 and 1018 put the audio at 1027 and
    // 1028, on both sides of the border named above.
    const Case cases[] = {{3000, false, 0, true},   {3000, true, 0, true},     {3000, false, 5, true},
                          {3000, false, 1023, true}, {3000, false, 2, false},   {3000, false, 1024, false},
                          {100, false, 0, true},     {100, true, 1023, true},   {100, false, 1024, false},
                          {1017, false, 5, true},    {1018, false, 5, true},    {0, false, 0, true}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = Id3v2Tag(c.tagBody, c.footer);
        const std::size_t audioStart = bytes.size();
        bytes.resize(audioStart + 16000 * 10);
        Put(bytes, audioStart + c.headerBehindTag, kMpeg1Layer3);
        MemorySong song(bytes);
        SongInfo info;
        ASSERT_EQ(ReadSongInfoFrom(song, info, true), c.found)
            << c.headerBehindTag << " behind a tag of " << c.tagBody << ", footer " << c.footer;
        if (!c.found) continue;
        EXPECT_EQ(info.FileSize, static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(info.Seconds, 10) << "the tag does not count";
        // The VBR probe behind a header at 1023 takes one read more.
        EXPECT_LE(song.reads, c.headerBehindTag + kVbrProbeLength > kFrameSearchLength ? 4 : 3);
    }
}

// The tag header announces 3010 bytes but the file ends at 1500, so the place where audio should
// start lies past the end.
TEST(FrameSearch, Id3v2TagReachingPastTheEndIsNoSong) {
    std::vector<std::uint8_t> bytes = Id3v2Tag(3000, false);
    bytes.resize(1500);
    MemorySong song(bytes);
    SongInfo info;
    EXPECT_FALSE(ReadSongInfoFrom(song, info, false));
}

// A first frame at offset headerAt of a file of size bytes, carrying a VBR tag.
struct VbrCase {
    const char* what;
    std::array<std::uint8_t, 4> header;
    std::size_t tagOffset;  // from the frame's start
    const char* marker;
    std::uint32_t flags;
    std::uint32_t frames;
    std::optional<std::int32_t> seconds;  // none: the size formula applies
};

// Writes a Xing or Info tag with its flags 4 bytes and its frame count 8 bytes behind the start of
// the marker, or a VBRI tag with its count 14 bytes behind. Bit 0 of the flags says that a frame
// count is present; VBRI ignores them.
std::vector<std::uint8_t> SongWithVbrTag(const VbrCase& c, std::size_t headerAt, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    Put(bytes, headerAt, c.header);
    const std::size_t tag = headerAt + c.tagOffset;
    Put(bytes, tag, c.marker);
    if (std::string_view(c.marker) == "VBRI") {
        PutBigEndian32(bytes, tag + 14, c.frames);
    } else {
        PutBigEndian32(bytes, tag + 4, c.flags);
        PutBigEndian32(bytes, tag + 8, c.frames);
    }
    // Cuts off whatever part of the tag was written past size, which gives the truncated files of
    // the cut-tag test.
    bytes.resize(size);
    return bytes;
}

// Xing and Info follow the 4-byte header and the side information: 4 + 32 = 36 for MPEG-1 stereo,
// 4 + 17 = 21 for MPEG-1 mono and MPEG-2 stereo, 4 + 9 = 13 for MPEG-2 mono. A CRC adds 2, giving
// 38, but does not move VBRI.
const VbrCase kVbrCases[] = {
    // 1000 frames of 1152 samples at 44.1 kHz: 26.12 s
    {"Xing, MPEG-1 stereo", {0xFF, 0xFB, 0x90, 0x40}, 36, "Xing", 0xF, 1000, 26},
    {"Info, MPEG-1 stereo", {0xFF, 0xFB, 0x90, 0x40}, 36, "Info", 0x1, 1000, 26},
    {"Xing behind a CRC", {0xFF, 0xFA, 0x90, 0x40}, 38, "Xing", 0x1, 1000, 26},
    {"Xing, MPEG-1 mono", {0xFF, 0xFB, 0x90, 0xC0}, 21, "Xing", 0x1, 1000, 26},
    // 576 samples a frame at 22.05 kHz: 4000 frames = 104.49 s
    {"Xing, MPEG-2 stereo", {0xFF, 0xF3, 0x40, 0x40}, 21, "Xing", 0x1, 4000, 104},
    {"Xing, MPEG-2 mono", {0xFF, 0xF3, 0x40, 0xC0}, 13, "Xing", 0x1, 4000, 104},
    // layer 2: 1152 samples at 44.1 kHz; 2205 frames = 57.6 s rounds up
    {"Xing, MPEG-1 layer 2", {0xFF, 0xFD, 0x90, 0x40}, 36, "Xing", 0x1, 2205, 58},
    {"VBRI", {0xFF, 0xFB, 0x90, 0x40}, 36, "VBRI", 0, 1000, 26},
    {"VBRI behind a CRC stays at 36", {0xFF, 0xFA, 0x90, 0x40}, 36, "VBRI", 0, 1000, 26},
    {"Xing without the frame-count flag", {0xFF, 0xFB, 0x90, 0x40}, 36, "Xing", 0x6, 1000, std::nullopt},
    {"frame count 0", {0xFF, 0xFB, 0x90, 0x40}, 36, "Xing", 0x1, 0, std::nullopt},
    // 48 hours at 44.1 kHz are 6,615,000 frames of 1152 samples... plus one is too many
    {"48 hours", {0xFF, 0xFB, 0x90, 0x40}, 36, "Xing", 0x1, 6'615'000, 48 * 3600},
    {"beyond 48 hours", {0xFF, 0xFB, 0x90, 0x40}, 36, "Xing", 0x1, 6'615'001, std::nullopt},
    {"reserved sampling rate", {0xFF, 0xFB, 0x9C, 0x40}, 36, "Xing", 0x1, 1000, std::nullopt},
    {"Xing at the wrong place", {0xFF, 0xFB, 0x90, 0x40}, 21, "Xing", 0x1, 1000, std::nullopt},
};

TEST(VbrTag, FrameCountGivesThePlayTime) {
    // A tag 36 bytes behind a header at 990 starts at 1026, and behind one at 1023 it starts at
    // 1059, so it reaches past the offsets searched for a header.
    for (const std::size_t headerAt : {std::size_t{0}, std::size_t{990}, std::size_t{1023}}) {
        for (const VbrCase& c : kVbrCases) {
            MemorySong song(SongWithVbrTag(c, headerAt, 160'000));
            SongInfo info;
            ASSERT_TRUE(ReadSongInfoFrom(song, info, false)) << c.what;
            // The size formula needs the fields that the read filled in, so it comes after it.
            // Without the frame-count flag it gives 10 seconds, where the ignored count would have
            // given 26.
            const std::int32_t bySize = PlayTimeFromSize(160'000, info);
            EXPECT_EQ(info.Seconds, c.seconds.value_or(bySize)) << c.what << ", header at " << headerAt;
            // One read for the search and, only when the tag lies beyond it, one more.
            EXPECT_EQ(song.reads, headerAt + kVbrProbeLength > kFrameSearchLength ? 2 : 1) << c.what;
        }
    }
}

// The tag starts at 36, its flags at 40 and its count at 44, so 48 is the first size that holds
// all of it. The loop starts at 4, the least that holds a frame header.
TEST(VbrTag, TagCutByTheEndOfTheFileIsIgnored) {
    const VbrCase& xing = kVbrCases[0];
    for (std::size_t size = 4; size < 48; ++size) {
        MemorySong song(SongWithVbrTag(xing, 0, size));
        SongInfo info;
        ASSERT_TRUE(ReadSongInfoFrom(song, info, false)) << size;
        EXPECT_EQ(info.Seconds, PlayTimeFromSize(static_cast<std::int64_t>(size), info)) << size;
    }
    MemorySong whole(SongWithVbrTag(xing, 0, 48));
    SongInfo info;
    ASSERT_TRUE(ReadSongInfoFrom(whole, info, false));
    EXPECT_EQ(info.Seconds, 26) << "48 bytes hold the whole tag";
}

TEST(SongTag, ReadOnlyWhenAskedAndTheFileIsLongEnough) {
    std::vector<std::uint8_t> bytes = SongWithHeaderAt(0, 128);
    Put(bytes, 0, kMpeg1Layer3);
    {
        MemorySong exactly128(bytes);  // the header doubles as the tag's first bytes: no "TAG"
        SongInfo info;
        ASSERT_TRUE(ReadSongInfoFrom(exactly128, info, true));
        EXPECT_EQ(info.Tag, nullptr);
    }
    bytes.resize(1000);
    // The last 128 bytes begin at 872; the zero bytes behind Title end the text in its slot.
    Put(bytes, 1000 - 128, "TAGTitle");
    {
        MemorySong notAsked(bytes);
        SongInfo info;
        ASSERT_TRUE(ReadSongInfoFrom(notAsked, info, false));
        EXPECT_EQ(info.Tag, nullptr);
    }
    MemorySong tagged(bytes);
    SongInfo info;
    ASSERT_TRUE(ReadSongInfoFrom(tagged, info, true));
    ASSERT_NE(info.Tag, nullptr);
    EXPECT_EQ(info.Tag->Title.View(), "Title");
    EXPECT_EQ(tagged.reads, 2);
}

}  // namespace
