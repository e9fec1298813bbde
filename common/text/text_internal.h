// Small pieces shared by the text helper units; not part of the public header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace text_internal {

inline constexpr char kBlank = ' ';

// Lengths and positions leave the helpers as 16-bit numbers; a longer text is the caller's
// error, and clamping keeps it from turning into a negative length.
inline std::int16_t To16(std::size_t n) {
    constexpr std::size_t kMax = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(n < kMax ? n : kMax);
}

}  // namespace text_internal
