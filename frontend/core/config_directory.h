// Where the user's own files live: the settings file and the user's genre file.
#pragma once

#include "text/text.h"

// "$XDG_CONFIG_HOME/zephtun/" (a relative XDG_CONFIG_HOME is ignored, as the XDG rules say),
// else "$HOME/.config/zephtun/", with its trailing separator; the directory is created when
// missing. Null, meaning the current directory, when neither variable gives a place.
HeapText ConfigDirectory();
