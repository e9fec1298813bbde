// The folders the front end finds its files in.
#pragma once

#include "text/text.h"

// The directory of the player's executable, with its trailing separator; null when unknown.
// Set at start-up and again by the first reading of the arguments, from argument 0 of the
// player's command line.
inline HeapText ProgramDirectory;

// Takes ProgramDirectory from argument 0 when the command line can be had; otherwise it
// stays null.
void FetchProgramDirectory();

// Everything up to and including the last "\" or "/"; null when the path is null or has none.
HeapText DirectoryOf(TextRef path);
