// The files a drop brings: what the main window and the playlist window take from a DM_DROP.
#pragma once

#include "playlist/file_list.h"
#include "pm/drag.h"

// For each item rendered as a file (its mechanism names DRM_OS2FILE, in any case), its folder
// followed by its name, read with buffers of nameBufferSize bytes; other items are skipped.
// The drag information is accessed and freed.
FileList DroppedFiles(PDRAGINFO info, ULONG nameBufferSize);
