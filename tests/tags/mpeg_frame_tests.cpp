/*
 * Checks the functions that work on raw header bytes: whether four bytes are a frame header, what
 * its fields decode to, the play time that follows from a size and bit rate, and the length of an
 * ID3v2 tag. Most inputs are tables of literal bytes, and each failure names its case.
 */
#include "tags/mpeg_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "memory_song.h"

namespace {

struct HeaderCase {
    const char* what;
    std::array<std::uint8_t, 4> bytes;
    bool valid;
};

TEST(FrameHeader, AcceptsAndRefuses) {
    const HeaderCase cases[] = {
        {"MPEG-1 layer 3", {0xFF, 0xFB, 0x90, 0x40}, true},
        {"MPEG-2 layer 3", {0xFF, 0xF3, 0x40, 0xC0}, true},
        {"MPEG-2.5 layer 3", {0xFF, 0xE3, 0x40, 0xC0}, true},
        {"MPEG-1 layer 1", {0xFF, 0xFF, 0xE0, 0x00}, true},
        {"sampling bits 11 are not tested", {0xFF, 0xFB, 0x9C, 0x40}, true},
        {"bit-rate index 0 (free format)", {0xFF, 0xFB, 0x00, 0x40}, false},
        {"bit-rate index 15", {0xFF, 0xFB, 0xF0, 0x40}, false},
        {"layer bits 00", {0xFF, 0xF9, 0x90, 0x40}, false},
        {"version bits 01", {0xFF, 0xEB, 0x90, 0x40}, false},
        {"first byte not 255", {0xFE, 0xFB, 0x90, 0x40}, false},
        {"sync bits of the second byte missing", {0xFF, 0xDB, 0x90, 0x40}, false},
    };
    for (const HeaderCase& c : cases) EXPECT_EQ(IsFrameHeader(c.bytes), c.valid) << c.what;
}

TEST(FrameHeader, DecodesEveryField) {
    SongInfo info;
    // MPEG-2 layer 2 with CRC; 24 kHz, padding, private; single channel, extension 2,
    // copyright, original, emphasis 3.
    DecodeFrameHeader(std::array<std::uint8_t, 4>{0xFF, 0xF4, 0x87, 0xEF}, info);
    EXPECT_EQ(info.Version, 1);
    EXPECT_EQ(info.Layer, 2);
    EXPECT_EQ(info.CrcProtected, 1);
    EXPECT_EQ(info.BitrateIndex, 8);
    EXPECT_EQ(info.SampleRateIndex, 1);
    EXPECT_EQ(info.Padding, 1);
    EXPECT_EQ(info.PrivateBit, 1);
    EXPECT_EQ(info.ChannelMode, 3);
    EXPECT_EQ(info.ModeExtension, 2);
    EXPECT_EQ(info.Copyright, 1);
    EXPECT_EQ(info.Original, 1);
    EXPECT_EQ(info.Emphasis, 3);
    EXPECT_EQ(info.Stereo, 0);
    EXPECT_EQ(BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex], 64);
    EXPECT_EQ(SampleRateTable[info.Version][info.SampleRateIndex], 24);

    // The same record is used again, so values left from the first header, such as CrcProtected 1
    // and Stereo 0, must be overwritten.
    DecodeFrameHeader(kMpeg1Layer3, info);
    EXPECT_EQ(info.Version, 0);
    EXPECT_EQ(info.Layer, 3);
    EXPECT_EQ(info.CrcProtected, 0);
    EXPECT_EQ(info.ChannelMode, 1);
    EXPECT_EQ(info.Stereo, 1);
}

TEST(FrameHeader, PlayTimeFromSizeRoundsHalfAwayFromZero) {
    SongInfo info;
    DecodeFrameHeader(kMpeg1Layer3, info);  // 128 kbit/s = 16000 bytes a second
    EXPECT_EQ(PlayTimeFromSize(4'000'000, info), 250);
    // 24000 / 16000 is 1.5 and goes up to 2, while one byte less stays below the half and gives 1.
    EXPECT_EQ(PlayTimeFromSize(24'000, info), 2);
    EXPECT_EQ(PlayTimeFromSize(23'999, info), 1);
    EXPECT_EQ(PlayTimeFromSize(7'999, info), 0);
}

TEST(FrameHeader, Id3v2TagLength) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int64_t length;
    };
    // Each size byte carries seven bits, so 2, 1 means 2 * 128 + 1 = 257. The result includes the
    // ten-byte header, and 0 stands for no valid tag.
    const Case cases[] = {
        {"size 257", {'I', 'D', '3', 4, 0, 0, 0, 0, 2, 1}, 10 + 257},
        {"footer flag adds 10", {'I', 'D', '3', 4, 0, 0x10, 0, 0, 2, 1}, 10 + 257 + 10},
        {"largest size", {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, 10 + 0x0FFFFFFF},
        {"size byte with its top bit", {'I', 'D', '3', 4, 0, 0, 0, 0, 0x80, 1}, 0},
        {"version 0xFF", {'I', 'D', '3', 0xFF, 0, 0, 0, 0, 2, 1}, 0},
        {"revision 0xFF", {'I', 'D', '3', 4, 0xFF, 0, 0, 0, 2, 1}, 0},
        {"lower-case id3", {'i', 'd', '3', 4, 0, 0, 0, 0, 2, 1}, 0},
        {"cut short", {'I', 'D', '3', 4, 0, 0, 0, 0, 2}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Id3v2TagLength(c.bytes), c.length) << c.what;
}

}  // namespace
