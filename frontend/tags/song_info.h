// What the front end knows about a song file: the stream figures of its first MPEG frame
// header, its play time and its ID3v1 tag.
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

// Fills the zero-filled record from the file's first frame header and, when wantTag is set,
// its ID3v1 tag. False when the file cannot be opened, holds no frame header where one is
// looked for, or its tag block cannot be read in full; the record is then incomplete.
bool ReadSongInfo(const HeapText& fileName, SongInfo& info, bool wantTag);

// Releases the record with its tag; the variable becomes null.
void FreeSongInfo(std::unique_ptr<SongInfo>& info);

// Replaces what the destination holds by a deep copy of source (null stays null).
void CopySongInfo(const SongInfo* source, std::unique_ptr<SongInfo>& destination);

// Writes an ID3v1 tag into the file: over the old one, or appended when there is none. On
// success the record's tag takes the texts as given (not cut) and every playlist entry of the
// file gets a copy of the record. False, with nothing changed in memory, when info is null or
// the file cannot be opened for writing, is shorter than 128 bytes, or is written short.
bool WriteTag(std::unique_ptr<SongInfo>& info, const HeapText& fileName, TextRef title, TextRef artist,
              TextRef album, TextRef year, TextRef comment, std::int32_t genre);

// The name a song without tag is shown under: the path's last component, without an
// extension that begins with ".mp" (any case).
HeapText SongNameFromFile(TextRef path);

// The playlist's routine (frontend/playlist): gives every entry of that file a copy of info,
// under the playlist's own lock. WriteTag calls it after a successful write.
void ApplySongInfo(TextRef fileName, const SongInfo* info);
