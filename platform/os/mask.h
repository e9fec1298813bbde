// File-name masks of the directory search.
#pragma once

#include <string_view>

namespace pm::os {

// "*" matches any run of characters, "?" exactly one character (a whole UTF-8 sequence);
// everything else matches itself, case-sensitively. A mask ending in ".*" also matches a
// name without any dot, so "*.*" matches every name and "song.*" matches "song".
bool MaskMatches(std::string_view mask, std::string_view name);

}  // namespace pm::os
