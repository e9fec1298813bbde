// UTF-8 validation and the Latin-1 conversions.
#include "text/encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Checks UTF-8 and converts between it and Latin-1, one code point at a time. DecodeAt alone
// judges what is well formed; IsUtf8, TextToLatin1 and Latin1PrefixBytes step through a text by
// the length it returns. At a bad byte IsUtf8 gives up, while the other two go on by one byte, so
// the prefix count matches what the conversion produces.
struct CodePoint {
    std::uint32_t value;
    std::size_t length;  // bytes taken by its UTF-8 form
};

// The well-formed UTF-8 sequence that begins at `at`, or nothing when the bytes there are not one.
std::optional<CodePoint> DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return CodePoint{lead, 1};

    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t lowest = 0;  // below this the form is overlong
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, lowest = 0x10000;
    } else {
        return std::nullopt;  // a continuation byte or 0xF8..0xFF
    }
    // The callers keep at below the size, so the subtraction cannot wrap. This also bounds the
    // reads in the loop below.
    if (text.size() - at < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 decodes to 0, below 0x80, and is refused as overlong; ED A0 80 decodes to 0xD800, a
    // surrogate.
    if (value < lowest || surrogate || value > 0x10FFFF) return std::nullopt;
    return CodePoint{value, length};
}

}  // namespace

bool IsUtf8(TextRef p) {
    const std::string_view text = p.View();
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<CodePoint> cp = DecodeAt(text, at);
        if (!cp) return false;
        at += cp->length;
    }
    return true;
}

HeapText TextFromLatin1(TextRef p) {
    std::string utf8;
    for (char c : p.View()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // Two bytes are enough for 0x80 to 0xFF: E9 becomes C3 (0xC0 | 3) and A9 (0x80 |
            // 0x29).
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    if (utf8.empty()) return nullptr;
    return HeapText::Copy(utf8);
}

HeapText TextToLatin1(TextRef p) {
    const std::string_view text = p.View();
    std::string latin1;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<CodePoint> cp = DecodeAt(text, at);
        if (!cp) {
            // Only one byte is taken, so a well-formed sequence right behind it is still decoded.
            latin1 += text[at++];
            continue;
        }
        latin1 += cp->value <= 0xFF ? static_cast<char>(cp->value) : '?';
        at += cp->length;
    }
    if (latin1.empty()) return nullptr;
    return HeapText::Copy(latin1);
}

std::size_t Latin1PrefixBytes(TextRef p, std::size_t latin1Limit) {
    const std::string_view text = p.View();
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < latin1Limit; ++characters) {
        const std::optional<CodePoint> cp = DecodeAt(text, at);
        // Steps over whole sequences, so the cut never splits one: for C3 A9 and a limit of 1 the
        // result is 2.
        at += cp ? cp->length : 1;
    }
    return at;
}
