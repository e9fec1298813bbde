// Sorting the list by a column, ascending or descending.
#pragma once

#include "pm/container.h"

// The order of two rows by the column a sort command (462..470) names: the texts byte by byte
// (unsigned, no case folding); Time and Bitrate by the numbers they show, rows without them
// ("n/a") last in either direction. Negative when row1 goes first. Reversed while
// SortDescending is set.
SHORT CompareRows(PRECORDCORE row1, PRECORDCORE row2, PVOID key);

// Sorts the rows by the command's column (stable: rows with equal keys keep their order), in
// the direction the descending mark shows.
void SortRows(USHORT command);

// Flips the descending mark in both popup menus.
void ToggleSortDescending();
