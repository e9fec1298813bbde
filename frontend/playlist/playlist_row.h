// One row of the user's list: a container record (MINIRECORDCORE) followed by the song's cell
// texts, its information and the checksum of its tag texts. The rows are the master copy of
// the list; the played snapshot is taken from them.
//
// The container reads each cell as a PSZ at the column's offset in the record, so every cell
// text is a HeapText (one owned pointer, laid out as a PSZ). The container hands out the
// records zero-filled; MakeRows turns them into rows before anything else touches them.
#pragma once

#include <cstdint>
#include <memory>

#include "core/song_info.h"
#include "pm/container.h"
#include "text/text.h"

struct PlaylistRow : MINIRECORDCORE {
    HeapText FileNameText;  // the file name without its folder; null: the row is ignored
    HeapText Path;          // the song file's full path
    HeapText TimeText;      // "03:05", "125:00", or "n/a" without information
    HeapText BitrateText;   // "128 kb/s", or "n/a" without information
    HeapText Title;         // the tag texts: allocated (maybe empty) once the row is filled
    HeapText Artist;
    HeapText Album;
    HeapText Year;
    HeapText Comment;
    std::int32_t GenreNumber = 255;  // 255: no genre
    HeapText GenreText;              // the genre's name, empty, or "Unknown"
    std::unique_ptr<SongInfo> Info;  // null while the row waits for its information
    std::uint32_t Checksum = 0;      // TagChecksum when filled or last written
};

static_assert(sizeof(HeapText) == sizeof(PSZ), "a cell text must read as the container's PSZ");

// The bytes a row needs behind the container's own header (CM_ALLOCRECORD's first parameter).
inline constexpr ULONG kRowExtraBytes = sizeof(PlaylistRow) - sizeof(MINIRECORDCORE);

// The byte offset of a cell text in the row, for a column's offStruct.
ULONG RowFieldOffset(HeapText PlaylistRow::*field);

// Turns count zero-filled records that CM_ALLOCRECORD handed out (linked through
// preccNextRecord) into empty rows, keeping their links. Returns the first row.
PlaylistRow* MakeRows(PRECORDCORE first, ULONG count);

// Fills a row from a path and, when known, its information (a copy is kept): the file name,
// time and bit-rate texts ("n/a" without information), the tag texts and the genre, and the
// checksum. Every tag text is allocated afterwards, so the container has a text for each cell.
void FillRow(PlaylistRow& row, const SongInfo* info, TextRef path);

// The row takes over the information the worker has read and shows it: time, bit rate, tag
// texts and genre as FillRow sets them, and a fresh checksum. The path and file name stay.
void SetRowInfo(PlaylistRow& row, std::unique_ptr<SongInfo> info);

// Frees the row's texts and information (the container frees the record itself).
void FreeRowTexts(PlaylistRow& row);

// Tells whether a row's texts changed since its Checksum was taken: the sum, over the file
// name and the six tag texts, of each character's code times its position in its text.
std::uint32_t TagChecksum(const PlaylistRow& row);

// Whether the row holds tag texts that are not written into its file yet.
bool RowTagsModified(const PlaylistRow& row);

// The play time as the Time column shows it: minutes and seconds, two digits at least.
HeapText TimeTextOf(std::int32_t seconds);

// The name behind the last "/" or "\" of a path, or the whole path; cut to a short text.
ShortText FileNameOf(TextRef path);
