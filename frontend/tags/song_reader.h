// The reading behind ReadSongInfo, on any source of a song's bytes: the open file, or memory
// in tests and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/song_info.h"

class SongBytes {
public:
    virtual ~SongBytes() = default;
    virtual std::int64_t Size() = 0;  // -1 when it cannot be found
    // Reads up to into.size() bytes at offset; fewer at the end of the source or on an error.
    virtual std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) = 0;
};

// Reads little: the first 1028 bytes of the audio (behind an ID3v2 tag, when the file begins
// with one, which takes one read more), at most 54 bytes more when the first frame's VBR tag
// lies beyond them, and the last 128 bytes for the tag.
bool ReadSongInfoFrom(SongBytes& source, SongInfo& info, bool wantTag);
