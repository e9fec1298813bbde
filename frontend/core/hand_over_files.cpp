#include "core/arguments.h"

// Taking over names from outside needs the playlist window and single-song playing, which
// are not built yet; until they are, the names are dropped.
void HandOverFiles(FileList /*files*/) {}
