// What the front end knows about a song file: the stream figures of its first MPEG frame
// header, its play time and its ID3v1 tag. Reading and writing it is the tags' business.
#pragma once

#include <cstdint>
#include <memory>

#include "text/text.h"

// The ID3v1 tag texts (UTF-8) and genre number of a song.
struct TagInfo {
    HeapText Title;
    HeapText Artist;
    HeapText Album;
    HeapText Year;
    HeapText Comment;
    std::int32_t Genre = 0;
};

// One song's stream information. A value-initialised record is the zero-filled record that
// ReadSongInfo fills. Each holder owns its own deep copy (CopySongInfo).
struct SongInfo {
    std::int64_t FileSize = 0;  // 64-bit: audio books outgrow 2 GiB
    std::int32_t Version = 0;   // 0 = MPEG-1, 1 = MPEG-2, 2 = MPEG-2.5
    std::int32_t Layer = 0;     // 1..3
    std::int32_t CrcProtected = 0;
    std::int32_t BitrateIndex = 0;     // 1..14
    std::int32_t SampleRateIndex = 0;  // 0..3, not checked
    std::int32_t Padding = 0;
    std::int32_t PrivateBit = 0;
    std::int32_t ChannelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    std::int32_t ModeExtension = 0;
    std::int32_t Copyright = 0;
    std::int32_t Original = 0;
    std::int32_t Emphasis = 0;
    std::int32_t Stereo = 0;   // 0 for single channel, else 1
    std::int32_t Seconds = 0;  // play time
    std::unique_ptr<TagInfo> Tag;  // null when not asked for, file too short, or no tag
};

// Releases the record with its tag; the variable becomes null.
void FreeSongInfo(std::unique_ptr<SongInfo>& info);

// Replaces what the destination holds by a deep copy of source (null stays null).
void CopySongInfo(const SongInfo* source, std::unique_ptr<SongInfo>& destination);
