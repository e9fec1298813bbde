// The 128-byte ID3v1 trailer at the end of an MP3 file: "TAG", title, artist, album (30 bytes
// each), year (4), comment (30) and the genre byte. Slots are Latin-1 by the tag's standard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/song_info.h"

inline constexpr std::size_t kTrailerLength = 128;

// The tag the block holds, or null when it does not begin with "TAG". Each slot ends at its
// first NUL, loses its trailing blanks and, unless it is valid UTF-8, is read as Latin-1.
std::unique_ptr<TagInfo> ParseTrailer(std::span<const std::uint8_t, kTrailerLength> block);

// The block to write: texts converted to Latin-1 and cut to their slots, blank padding.
std::array<std::uint8_t, kTrailerLength> BuildTrailer(TextRef title, TextRef artist, TextRef album, TextRef year,
                                                      TextRef comment, std::int32_t genre);
