#pragma once
// One run of listmend: converts SOURCE into the new playlist DEST.

#include <span>
#include <string_view>

#include "converter/console.h"

namespace listmend {

enum ExitCode : int {
    kConversionDone = 0,
    kUsageShown = 10,
    kTypeNotConvertible = 11,  // unknown, or its reader is still to come
    kSourceNotOpened = 20,
    kDestinationExists = 21,
    kDestinationNotCreated = 22,
};

// arguments: the command-line arguments without the program name. Returns the exit code.
int RunListmend(std::span<const std::string_view> arguments, Console& console);

}  // namespace listmend
