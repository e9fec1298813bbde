// The MPEG audio frame header: the shared rate tables, the header test, the search for the
// first header, its decoding and the play time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/song_info.h"

// kbit/s by version (0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5), layer - 1 and bit-rate index; index 0
// is free format.
inline constexpr std::int16_t BitrateTable[3][3][15] = {
    {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    },
    {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    },
    {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    },
};

// Sampling frequency in whole kHz as the main window shows it, by version and index.
inline constexpr std::int16_t SampleRateTable[3][4] = {
    {44, 48, 32, 0},
    {22, 24, 16, 0},
    {11, 12, 8, 0},
};

// The search tests the header at offset 0 and then offsets 5 to 1023 of the audio, so it
// needs the first 1028 bytes.
inline constexpr std::size_t kFrameSearchLength = 1028;
inline constexpr std::size_t kHeaderLength = 4;

// The four bytes are a frame header: sync bits, a known version and layer, and a bit rate
// that is neither free format nor the forbidden index 15.
bool IsFrameHeader(std::span<const std::uint8_t, kHeaderLength> bytes);

// Offset of the first header among the tested offsets; bytes beyond the span count as zero.
std::optional<std::size_t> FindFrameHeader(std::span<const std::uint8_t> audioStart);

// Fills the header fields of info (not FileSize, Seconds or Tag) from a valid header.
void DecodeFrameHeader(std::span<const std::uint8_t, kHeaderLength> header, SongInfo& info);

// Play time from the number of bytes at the first frame's bit rate, rounded half away from zero.
std::int32_t PlayTimeFromSize(std::int64_t bytes, const SongInfo& info);

// Length of the ID3v2 tag the bytes begin with (header, body and footer), 0 when there is none.
std::int64_t Id3v2TagLength(std::span<const std::uint8_t> fileStart);

// Bytes from the start of the first frame that cover the Xing, Info or VBRI tag it may carry.
inline constexpr std::size_t kVbrProbeLength = 54;

// Play time from the frame count of the Xing/Info or VBRI tag in the first frame, given the
// bytes from the frame's start (fewer than kVbrProbeLength when the file ends). None when the
// frame carries no usable count: no tag, no frame-count flag, a count of 0, a count beyond
// 48 hours, a reserved sampling rate, or a tag cut short.
std::optional<std::int32_t> PlayTimeFromVbrTag(std::span<const std::uint8_t> frame, const SongInfo& info);
