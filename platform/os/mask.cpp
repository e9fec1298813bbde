/*
 * Compares entry names with wildcard masks. MaskMatches tries the mask as given, then once more
 * without a trailing ".*" if the name has no dot. No state is kept, and CharacterLength makes "?"
 * and the backtracking advance by whole UTF-8 characters.
 */
#include "os/mask.h"

namespace pm::os {
namespace {

std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    return length;
}

// Iterative wildcard match with one backtrack point: linear in practice, never exponential.
bool WildcardMatches(std::string_view mask, std::string_view name) {
    std::size_t m = 0;
    std::size_t n = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && mask[m] == '?') {
            ++m;
            n += CharacterLength(name, n);
        } else if (m < mask.size() && mask[m] == name[n]) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            // The latest star takes one more character and the rest starts over: "*b" on "ab"
            // fails at "a", then matches at "b".
            m = starMask + 1;
            starName += CharacterLength(name, starName);
            n = starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // What remains of the mask after its trailing stars would need more name.
    return m == mask.size();
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
    if (WildcardMatches(mask, name)) return true;
    return mask.ends_with(".*") && name.find('.') == std::string_view::npos &&
           WildcardMatches(mask.substr(0, mask.size() - 2), name);
}

}  // namespace pm::os
