// Names become rows of the playlist window at once, showing "n/a", and wait in the add queue
// for the worker to fill them in.
#pragma once

#include "playlist/file_list.h"

struct PlaylistRow;

// One waiting row per name (names that are empty are skipped), right after afterRow when a row
// follows it, otherwise at the end; the list is modified and the title refreshed. The first
// row queued while none waits makes the tag columns read-only.
void InsertFiles(PlaylistRow* afterRow, FileList list);
