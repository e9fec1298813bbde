/*
 * Recognises MPEG audio frame headers, decodes them and works out play times. FindFrameHeader
 * applies IsFrameHeader at its search offsets; a header that passes can go to DecodeFrameHeader,
 * and the filled SongInfo then feeds either play time function. One takes a frame count from a VBR
 * tag, the other divides a byte count by the bit rate. The decoded fields serve as table indices
 * without further checks, so a header must have passed IsFrameHeader before it is decoded.
 * Id3v2TagLength stands apart and measures a tag in front of the audio.
 */
#include "tags/mpeg_frame.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Version bits 11, 10, 00 give MPEG-1, -2, -2.5; 01 is reserved.
constexpr std::int32_t kVersionFromBits[4] = {2, -1, 1, 0};

// The last column is the reserved rate index; its 0 makes PlayTimeFromVbrTag give up before it
// divides.
constexpr std::int32_t kSampleRateHz[3][4] = {
    {44100, 48000, 32000, 0},
    {22050, 24000, 16000, 0},
    {11025, 12000, 8000, 0},
};

constexpr std::int64_t kLongestVbrSeconds = 48 * 3600;

// The search reads offset 0 and then 5 to 1023: offsets 1 to 4 lie inside the first header
// read and are never tested.
constexpr std::size_t kFirstSearchOffset = 5;
// A header at 1023 takes bytes 1023 to 1026, which still lie inside the 1028-byte search buffer.
constexpr std::size_t kLastSearchOffset = 1023;

constexpr std::size_t kId3v2HeaderLength = 10;
constexpr std::uint8_t kId3v2FooterFlag = 0x10;

std::int32_t BitrateOf(const SongInfo& info) {
    // The table has no entry for version -1, Layer 4 or index 15, which a header rejected by
    // IsFrameHeader can decode to.
    return BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex];
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes) {
    // Each byte is widened before the shift, because a plain byte would become a signed int and
    // 0x80 or more shifted by 24 would not fit it.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

bool HasMarker(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view marker) {
    if (offset + marker.size() > bytes.size()) return false;
    return std::equal(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// Xing/Info: marker, 32-bit flags, then the frame count when flag bit 0 is set.
std::optional<std::uint32_t> XingFrameCount(std::span<const std::uint8_t> frame, std::size_t offset) {
    if (!HasMarker(frame, offset, "Xing") && !HasMarker(frame, offset, "Info")) return std::nullopt;
    // The marker and the flags take 8 bytes and the count 4 more, hence 12.
    if (offset + 12 > frame.size()) return std::nullopt;
    if ((BigEndian32(frame.subspan(offset + 4, 4)) & 1) == 0) return std::nullopt;
    return BigEndian32(frame.subspan(offset + 8, 4));
}

// VBRI: marker, version, delay, quality (16 bits each), byte count, then the frame count.
std::optional<std::uint32_t> VbriFrameCount(std::span<const std::uint8_t> frame, std::size_t offset) {
    // The fields before the count take 4 + 3 * 2 + 4 = 14 bytes, so the count ends at 18.
    if (!HasMarker(frame, offset, "VBRI") || offset + 18 > frame.size()) return std::nullopt;
    return BigEndian32(frame.subspan(offset + 14, 4));
}

std::size_t XingOffset(const SongInfo& info) {
    const bool mono = info.ChannelMode == 3;
    const std::size_t sideInfo = info.Version == 0 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    // The Xing tag follows the header, the optional 2-byte CRC and the side information: MPEG-1
    // stereo without CRC gives 4 + 0 + 32 = 36, MPEG-2 mono with CRC gives 4 + 2 + 9 = 15.
    return kHeaderLength + (info.CrcProtected ? 2 : 0) + sideInfo;
}

// Fixed at 36 whatever the channel mode. With the 18 bytes read from there it reaches 54, the
// value of kVbrProbeLength, so the two must change together.
constexpr std::size_t kVbriOffset = kHeaderLength + 32;

std::int64_t SamplesPerFrame(const SongInfo& info) {
    if (info.Layer == 1) return 384;
    // Layer III frames of MPEG-2 and 2.5 hold half the samples of MPEG-1 ones.
    if (info.Layer == 3 && info.Version != 0) return 576;
    return 1152;
}

}  // namespace

bool IsFrameHeader(std::span<const std::uint8_t, kHeaderLength> b) {
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const std::int32_t version = kVersionFromBits[(b[1] >> 3) & 3];
    const std::int32_t layerBits = (b[1] >> 1) & 3;
    const std::int32_t bitrateIndex = b[2] >> 4;
    // These tests must precede the lookup, as each of these values would index outside the table.
    if (version < 0 || layerBits == 0 || bitrateIndex == 15) return false;
    // Layer bits count downwards (3 is Layer I, 1 is Layer III), so 3 - bits gives the row. FF FB
    // 90 has version bits 3, layer bits 1 and index 9, which finds 128 kbit/s; free format finds 0
    // and is refused.
    return BitrateTable[version][3 - layerBits][bitrateIndex] != 0;
}

std::optional<std::size_t> FindFrameHeader(std::span<const std::uint8_t> audioStart) {
    // The zero fill lets short input be searched like full input; a zero byte fails the sync test,
    // so no header can start in the padding.
    std::array<std::uint8_t, kFrameSearchLength> bytes{};
    std::copy_n(audioStart.begin(), std::min(audioStart.size(), bytes.size()), bytes.begin());
    const auto headerAt = [&bytes](std::size_t offset) {
        return IsFrameHeader(std::span<const std::uint8_t, kHeaderLength>(bytes.data() + offset, kHeaderLength));
    };
    if (headerAt(0)) return 0;
    for (std::size_t offset = kFirstSearchOffset; offset <= kLastSearchOffset; ++offset) {
        if (headerAt(offset)) return offset;
    }
    return std::nullopt;
}

void DecodeFrameHeader(std::span<const std::uint8_t, kHeaderLength> b, SongInfo& info) {
    info.Version = kVersionFromBits[(b[1] >> 3) & 3];
    info.Layer = 4 - ((b[1] >> 1) & 3);
    // The bit is inverted in the header: 0 means that a CRC follows.
    info.CrcProtected = 1 - (b[1] & 1);
    info.BitrateIndex = b[2] >> 4;
    info.SampleRateIndex = (b[2] >> 2) & 3;
    info.Padding = (b[2] >> 1) & 1;
    info.PrivateBit = b[2] & 1;
    info.ChannelMode = b[3] >> 6;
    info.ModeExtension = (b[3] >> 4) & 3;
    info.Copyright = (b[3] >> 3) & 1;
    info.Original = (b[3] >> 2) & 1;
    info.Emphasis = b[3] & 3;
    info.Stereo = info.ChannelMode == 3 ? 0 : 1;
}

std::int32_t PlayTimeFromSize(std::int64_t bytes, const SongInfo& info) {
    // 1 kbit/s is 125 bytes per second, so 128 kbit/s is 16000. For 40000 bytes the formula below
    // gives (80000 + 16000) / 32000 = 3, the 2.5 seconds rounded up.
    const std::int64_t bytesPerSecond = std::int64_t{BitrateOf(info)} * 125;
    if (bytes <= 0 || bytesPerSecond <= 0) return 0;
    // round(bytes / bytesPerSecond), half away from zero, in exact integers
    return static_cast<std::int32_t>((2 * bytes + bytesPerSecond) / (2 * bytesPerSecond));
}

std::int64_t Id3v2TagLength(std::span<const std::uint8_t> b) {
    if (b.size() < kId3v2HeaderLength || !HasMarker(b, 0, "ID3")) return 0;
    if (b[3] == 0xFF || b[4] == 0xFF) return 0;  // major version and revision
    std::int64_t size = 0;
    for (std::size_t i = 6; i < kId3v2HeaderLength; ++i) {
        // The size is stored with 7 bits in each byte, so a set top bit means this is no valid
        // tag. The bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257.
        if (b[i] >= 0x80) return 0;
        size = (size << 7) | b[i];
    }
    const bool footer = (b[5] & kId3v2FooterFlag) != 0;
    // The stored size leaves out the header and the footer: 257 becomes 267, or 277 with a footer.
    return std::int64_t{kId3v2HeaderLength} + size + (footer ? std::int64_t{kId3v2HeaderLength} : 0);
}

std::optional<std::int32_t> PlayTimeFromVbrTag(std::span<const std::uint8_t> frame, const SongInfo& info) {
    const std::int64_t rate = kSampleRateHz[info.Version][info.SampleRateIndex];
    if (rate == 0) return std::nullopt;
    std::optional<std::uint32_t> frames = XingFrameCount(frame, XingOffset(info));
    // VBRI is looked for only when the Xing place yields no count; a Xing count of 0 is kept and
    // refused below.
    if (!frames) frames = VbriFrameCount(frame, kVbriOffset);
    if (!frames || *frames == 0) return std::nullopt;
    const std::int64_t samples = std::int64_t{*frames} * SamplesPerFrame(info);
    // Compared in samples before dividing, which also keeps the seconds (172800 at most) well
    // within 32 bits.
    if (samples > kLongestVbrSeconds * rate) return std::nullopt;
    // Rounds to the nearest second: 1000 frames of 1152 samples at 44100 Hz last about 26.1
    // seconds and give 26.
    return static_cast<std::int32_t>((2 * samples + rate) / (2 * rate));
}
