// The playlist file the user's list was last loaded from or saved to.
#pragma once

#include "text/text.h"

// Its name, and whether the list changed since it was loaded or saved.
inline HeapText PlaylistFileName;
inline bool PlaylistModified = false;
