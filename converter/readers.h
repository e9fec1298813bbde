#pragma once
// The readers that turn a source, line by line, into playlist entries.

#include "converter/console.h"
#include "converter/line_reader.h"
#include "converter/playlist_writer.h"
#include "converter/source_type.h"

namespace listmend {

// False for the types whose reader is still to come.
bool HasReader(SourceType type);

// Runs the reader of type (HasReader must hold): shows its mode line, writes the playlist
// for the whole source with the progress on the console, and warns about entries that lack
// the ".mp3" extension.
void ConvertSource(SourceType type, LineReader& source, PlaylistWriter& destination, Console& console);

}  // namespace listmend
