// The directory of the player's executable, with its trailing separator; null when unknown.
// Set once at start-up from argument 0 of the player's command line.
#pragma once

#include "text/text.h"

inline HeapText ProgramDirectory;
