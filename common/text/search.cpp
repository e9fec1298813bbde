// Searching and comparing: last position of a character, pattern search, equality, file masks.
#include "text/text.h"

#include <algorithm>
#include <string>

#include "text_internal.h"

using text_internal::kBlank;

std::int32_t TextLastPos(char ch, TextRef p) {
    const std::size_t at = p.View().rfind(ch);
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

namespace {

std::string Lowered(std::string_view s) {
    std::string lowered(s);
    LowerBytes(lowered.data(), lowered.size());
    return lowered;
}

bool StartsWord(std::string_view text, std::size_t i) { return i == 0 || text[i - 1] == kBlank; }

bool EndsWord(std::string_view text, std::size_t end) { return end == text.size() || text[end] == kBlank; }

// 1-based position of the first occurrence of needle in haystack; 0 when absent or when the
// needle is empty (an empty piece is never found).
std::size_t Pos(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    const std::size_t at = haystack.find(needle);
    return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

std::int16_t TextFind(TextRef pattern, TextRef text, std::int16_t start, bool caseSensitive, bool wholeWord) {
    // Case is ignored by searching lowered copies: lowering depends on the neighbouring byte.
    const std::string loweredNeedle = caseSensitive ? std::string() : Lowered(pattern.View());
    const std::string loweredHaystack = caseSensitive ? std::string() : Lowered(text.View());
    const std::string_view needle = caseSensitive ? pattern.View() : std::string_view(loweredNeedle);
    const std::string_view haystack = caseSensitive ? text.View() : std::string_view(loweredHaystack);
    // A start below 1 is the caller's error; it finds nothing rather than reading before the text.
    if (needle.empty() || start < 1 || haystack.size() < static_cast<std::size_t>(start)) return 0;
    for (std::size_t i = static_cast<std::size_t>(start) - 1; i + needle.size() <= haystack.size(); ++i) {
        if (wholeWord && !(StartsWord(haystack, i) && EndsWord(haystack, i + needle.size()))) continue;
        if (haystack.compare(i, needle.size(), needle) == 0) return text_internal::To16(i + 1);
    }
    return 0;
}

bool TextSame(TextRef a, TextRef b, bool caseSensitive) {
    if (caseSensitive) return a.View() == b.View();
    return Lowered(a.View()) == Lowered(b.View());
}

bool MaskMatch(const ShortText& name, const ShortText& mask) {
    std::string_view rest = name.View();
    std::string_view maskRest = mask.View();
    bool anchored = true;  // the next literal piece must stand at the start of the rest
    do {
        const std::size_t star = maskRest.find('*');
        if (star == std::string_view::npos) {
            const std::size_t q = Pos(maskRest, rest);
            return q != 0 && !(q > 1 && anchored) && !(q == 1 && maskRest.size() != rest.size());
        }
        if (star > 0) {
            const std::string_view piece = maskRest.substr(0, star);
            const std::size_t q = Pos(piece, rest);
            if (q == 0 || (q > 1 && anchored)) return false;
            rest.remove_prefix(q - 1 + piece.size());
        }
        maskRest.remove_prefix(star + 1);
        anchored = false;
    } while (!maskRest.empty());
    return true;
}
