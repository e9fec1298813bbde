// Songs made in memory for the reader: a byte buffer behind the SongBytes interface that
// counts the reads, and the bytes of typical frame headers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tags/song_reader.h"

class MemorySong final : public SongBytes {
public:
    explicit MemorySong(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    // Returns fewer bytes than asked for at the end of the song, and 0 for an offset outside it:
    // with 10 bytes, reading 4 at offset 8 gives 2.
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        // Counted before the range check, so reads that return nothing count as well.
        ++reads;
        if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return 0;
        const std::size_t count = std::min(into.size(), bytes_.size() - static_cast<std::size_t>(offset));
        std::copy_n(bytes_.begin() + offset, count, into.begin());
        return count;
    }

    int reads = 0;

private:
    std::vector<std::uint8_t> bytes_;
};

// MPEG-1 layer 3, 128 kbit/s, 44.1 kHz, joint stereo, no CRC.
inline constexpr std::array<std::uint8_t, 4> kMpeg1Layer3 = {0xFF, 0xFB, 0x90, 0x40};

// Grows the buffer when needed and fills the gap with zeros: 4 bytes put at offset 10 of an empty
// buffer make it 14 long. Bytes outside the written range stay as they are.
inline void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, std::span<const std::uint8_t> what) {
    if (bytes.size() < offset + what.size()) bytes.resize(offset + what.size());
    std::copy(what.begin(), what.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view what) {
    Put(bytes, offset, std::span(reinterpret_cast<const std::uint8_t*>(what.data()), what.size()));
}

// The highest byte comes first on any machine: 0x01020304 is stored as 1, 2, 3, 4.
inline void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    const std::array<std::uint8_t, 4> b = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                           static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    Put(bytes, offset, b);
}
