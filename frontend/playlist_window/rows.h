// Walking and removing the rows of the playlist window's container.
#pragma once

#include <cstdint>
#include <vector>

#include "playlist/playlist_row.h"

// The rows in item order: the first, the one after row; null at the end.
PlaylistRow* FirstRow();
PlaylistRow* NextRow(const PlaylistRow* row);
PlaylistRow* PreviousRow(const PlaylistRow* row);
PlaylistRow* LastRow();

// The selected rows in item order: the first, the one after row; null at the end.
PlaylistRow* FirstSelectedRow();
PlaylistRow* NextSelectedRow(const PlaylistRow* row);
// All selected rows in item order, found in one walk.
std::vector<PlaylistRow*> SelectedRows();

// Whether the row is selected together with at least one other row.
bool InSelectionOfSeveral(const PlaylistRow* row);

// Allocates count empty rows in the container, linked through preccNextRecord; null when the
// container cannot.
PlaylistRow* AllocateRows(ULONG count);

// Inserts one row after the row given (or at the end: null), without repainting.
void InsertRowAfter(PlaylistRow* row, PlaylistRow* after);
// Inserts one row before all others, without repainting.
void InsertRowFirst(PlaylistRow* row);

// Frees the row's texts and the row; repaints the list when invalidate is set.
void RemoveRow(PlaylistRow* row, bool invalidate);

// Repaints all rows; textsChanged has the container measure the cells again.
void InvalidateRows(bool textsChanged);

// Fills the container from the played snapshot, in slot order.
void InsertSnapshotRows();
