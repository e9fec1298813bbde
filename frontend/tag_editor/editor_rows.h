// What the tag editor asks of the playlist window: the rows around a row, a row drawn again,
// and a row's tag written into its file by the window's own write-tag command.
#pragma once

struct PlaylistRow;

// The row after (next) or before the row in the list's order; null at either end, or when
// the playlist window has no such row.
PlaylistRow* NeighbourRow(const PlaylistRow* row, bool next);

// The row's texts changed: the container draws it again.
void RedrawRow(PlaylistRow* row);

// The playlist window writes the row's tag (when its texts changed) and reports a failure
// itself; its ContextRow is the row meanwhile and is restored afterwards.
void WriteRowTag(PlaylistRow* row);
