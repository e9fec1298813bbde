// Reading the player's command line: keyword arguments ("-name", "-name=value", or "/name"
// when the name is a known keyword) and file names.
#pragma once

#include <optional>
#include <string_view>

#include "playlist/file_list.h"
#include "text/text.h"

struct KeywordArgument {
    ShortText Name;
    ShortText Value;  // empty when the argument has no "=" or nothing after it
};

// The keyword an argument holds, or nothing for a file name. A word that starts with "-" is
// always a keyword; one that starts with "/" only when its name is one of the known
// keywords (so "/play" is a keyword and "/home/a.mp3" a file).
std::optional<KeywordArgument> ParseKeywordArgument(std::string_view argument);

// A file argument made absolute against the directory (which ends with its separator).
HeapText FileArgumentPath(std::string_view argument, std::string_view currentDirectory);

// Reads the arguments waiting in the player's command line and acts on them; first for the
// reading the main window asks for while it is created, false for the ones the player
// announces with GUIM_ARGS later.
void ReadArguments(bool first);

// Hands names from outside (file arguments, files dropped on the main window) to the player:
// a single song plays at once, more names replace the playlist window's list.
void HandOverFiles(FileList files);
