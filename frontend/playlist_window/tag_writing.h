// Writing the tag texts edited in the rows into the song files.
#pragma once

struct PlaylistRow;

// Writes the tag of the row, or of every row when none is given, where its texts changed
// since they were last written; a failure is reported and the row stays modified. The title
// is refreshed.
void WriteRowTags(PlaylistRow* row);
