// Reading a song file's information.
#pragma once

#include "core/song_info.h"

// Fills the zero-filled record from the file's first frame header and, when wantTag is set,
// its ID3v1 tag. False when the file cannot be opened, holds no frame header where one is
// looked for, or its tag block cannot be read in full; the record is then incomplete.
bool ReadSongInfo(const HeapText& fileName, SongInfo& info, bool wantTag);
