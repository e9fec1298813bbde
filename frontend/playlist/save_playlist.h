// The playlist window's save-as command: asks for a name and writes the window's rows into a
// playlist file.
#pragma once

#include "text/text.h"

// The name a list is saved under when the user typed it without an extension: ".mpl" is put
// behind a file name that has neither a dot nor a double quote.
HeapText PlaylistSaveName(TextRef chosen);

// Proposes the list's name (in the PlaylistDirectory setting when the name has no folder),
// asks before overwriting, and writes the rows in their order. On success the list is no
// longer modified, its name is the chosen one, the PlaylistDirectory setting its folder, and
// the window's title is refreshed. A file that cannot be written is reported and the list
// stays modified.
void SavePlaylistAs();
