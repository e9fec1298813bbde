// The name a song is shown under when it has no tag.
#pragma once

#include "text/text.h"

// The path's last component, without an extension that begins with ".mp" (any case).
HeapText SongNameFromFile(TextRef path);
