// Taking the played snapshot from the window's rows.
#pragma once

// The snapshot taken anew from every row, or from the selected rows, in the window's order;
// at most 4000 songs ("Sorry... Too many songs in playlist" beyond). Unwritten tag edits are
// offered for writing first.
void RebuildPlaylist(bool selectedOnly);

// RebuildPlaylist, then the first song of a new play order made current (playback switches to
// it when something plays). Nothing else changes when no row was taken.
void PlayFromWindow(bool selectedOnly);
