// The playlist window's commands that bring songs in: add (454) and load (456). Save as (457)
// is SavePlaylistAs of the playlist model.
#pragma once

// Asks for songs or playlist files and inserts them after the row the menu was opened on.
void AddSongsCommand();

// Asks for a playlist file and replaces the list with its entries.
void LoadPlaylistCommand();
