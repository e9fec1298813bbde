// Writing a song file's ID3v1 tag.
#pragma once

#include <cstdint>
#include <memory>

#include "core/song_info.h"

// Told of every tag written, with the file's name and its updated record: the playlist gives
// every entry of that file a copy. The holder registers itself at start-up.
using TagWrittenHandler = void (*)(TextRef fileName, const SongInfo* info);
void SetTagWrittenHandler(TagWrittenHandler handler);

// Writes an ID3v1 tag into the file: over the old one, or appended when there is none. On
// success the record's tag takes the texts as given (not cut) and the tag-written handler is
// told. False, with nothing changed in memory, when info is null or the file cannot be opened
// for writing, is shorter than 128 bytes, or is written short.
bool WriteTag(std::unique_ptr<SongInfo>& info, const HeapText& fileName, TextRef title, TextRef artist,
              TextRef album, TextRef year, TextRef comment, std::int32_t genre);
