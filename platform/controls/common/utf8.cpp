/*
 * Walks and compares UTF-8 text by characters. CharLength decides whether a lead byte is followed
 * by all its continuation bytes and otherwise counts a single byte; CharAt and NextChar rest on
 * it, and the cutting and comparing functions mostly rest on those. Positions are byte offsets
 * throughout.
 */
#include "utf8.h"

#include <algorithm>

#include "char_fold.h"

namespace pm::ctl {
namespace {

bool IsContinuation(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The length a lead byte announces: 2 to 4, or 1 for a byte that cannot lead a sequence.
std::size_t AnnouncedLength(unsigned char lead) {
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would exceed U+10FFFF, so
    // they count as stray bytes.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 1;
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const std::size_t length = AnnouncedLength(static_cast<unsigned char>(text[at]));
    for (std::size_t k = 1; k < length; ++k) {
        // A sequence broken off by another byte or by the end of the text leaves its lead as a
        // character of its own.
        if (!IsContinuation(text, at + k)) return 1;
    }
    return length;
}

char32_t CharAt(std::string_view text, std::size_t at) {
    const std::size_t length = CharLength(text, at);
    if (length == 0) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return lead;
    // The shift leaves the lead's payload bits: for C3 A9 the mask is 0x1F, giving 3, and (3 << 6)
    // | 0x29 is 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return c;
}

std::size_t NextChar(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    return at + CharLength(text, at);
}

std::size_t PrevChar(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    at = std::min(at, text.size());
    // Walk back over continuation bytes to a lead whose sequence ends exactly here.
    for (std::size_t back = 1; back <= 4 && back <= at; ++back) {
        const std::size_t start = at - back;
        if (!IsContinuation(text, start) && CharLength(text, start) == back) return start;
    }
    // No sequence ends here, so the byte before is a stray one and is stepped over alone.
    return at - 1;
}

std::size_t FloorToChar(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    std::size_t pos = 0;
    // Counts from the start so that the boundaries are those NextChar gives. Inside a two-byte
    // character at 0, `at` 1 yields 0.
    while (pos < text.size()) {
        const std::size_t next = NextChar(text, pos);
        if (next > at) break;
        pos = next;
    }
    return pos;
}

std::size_t FitBytes(std::string_view text, std::size_t bytes) { return FloorToChar(text, std::min(bytes, text.size())); }

std::size_t WithoutCutChar(std::string_view text) {
    // A cut character has at most three of its four bytes left, so looking further back is
    // pointless.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const std::size_t start = text.size() - back;
        if (IsContinuation(text, start)) continue;
        const std::size_t announced = AnnouncedLength(static_cast<unsigned char>(text[start]));
        bool rest = true;
        for (std::size_t k = 1; k < back; ++k) rest = rest && IsContinuation(text, start + k);
        // For a text ending in E2 82 the lead announces 3 bytes but only 2 are there, so both are
        // dropped.
        return announced > back && rest ? start : text.size();
    }
    return text.size();
}

bool IsWordChar(char32_t c) {
    // Code points 0x80 to 0xBF, such as the no-break space, do not belong to words.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0xC0;
}

int CompareFolded(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(CharAt(a, i)), cb = FoldCase(CharAt(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
        i = NextChar(a, i);
        j = NextChar(b, j);
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        // The two offsets advance separately, because characters that fold alike may differ in
        // byte length.
        if (i >= text.size() || FoldCase(CharAt(text, i)) != FoldCase(CharAt(prefix, j))) return false;
        i = NextChar(text, i);
        j = NextChar(prefix, j);
    }
    return true;
}

}  // namespace pm::ctl
