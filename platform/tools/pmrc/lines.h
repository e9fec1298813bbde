// The logical lines of a resource script: comments removed, continued lines joined.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace pmrc {

struct ScriptLine {
    int number = 0;          // the physical line where it starts
    std::string text;        // trimmed; comments replaced by a blank
    bool directive = false;  // an #include or #define line, kept verbatim
};

// A line continues on the next while a bracket is open or when it ends with "," or an
// operator ("|", "&", "+", "-", "*", "/", "^"). "//" and "/* */" comments are blanks.
// A literal ends at its line end at the latest. Problems (an unclosed comment, other "#"
// lines) are added to errors.
std::vector<ScriptLine> ReadLines(std::string_view source, Diagnostics& errors);

}  // namespace pmrc
