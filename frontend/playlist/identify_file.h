// What a name handed to the player stands for: a song, a playlist file, a folder, or nothing
// usable.
#pragma once

#include <cstdint>
#include <memory>

#include "core/song_info.h"
#include "text/text.h"

enum FileKind : std::int32_t { FileUnusable = 0, FileSong = 1, FilePlaylist = 2, FileFolder = 3 };

struct IdentifiedFile {
    FileKind Kind = FileUnusable;
    std::unique_ptr<SongInfo> Info;  // a song's information (tag included) when it was asked for
};

// A song when its first frame header can be read; otherwise a playlist file when it opens as
// a text whose first line is "[playlist]" (any case); otherwise a folder when the path exists
// at all; otherwise nothing usable. With wantInfo a song's information is handed back.
IdentifiedFile IdentifyFile(const HeapText& name, bool wantInfo);

// Whether the path exists; a trailing separator is ignored (except for the root).
bool PathExists(TextRef name);
