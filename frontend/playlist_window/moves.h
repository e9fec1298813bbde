// Moving rows within the list: one row, or the whole selection, next to a target row.
#pragma once

struct PlaylistRow;

// The number of selected rows when row is one of them, else 0.
int SelectionCountWith(const PlaylistRow* row);

// Moves the row next to the target: after it when it lies below, before it when it lies above,
// to the end without one. The row is made anew from its file's information, so unwritten edits
// stay behind, and it comes out unselected. Refused while songs are being added. single: a move
// of its own, which marks the list modified and tells the tag editor.
void MoveRow(PlaylistRow* row, PlaylistRow* target, bool single);

// Moves every selected row next to the target, in their order: after it when it lies below the
// dragged row, before it when it lies above, to the end without one. Nothing when the target
// is one of them or while songs are being added. The list's mark and the tag editor are left
// alone.
void MoveSelection(PlaylistRow* dragRow, PlaylistRow* target);
