// HeapText, TextRef and the helpers that make, copy, cut and free heap texts.
#include "text/text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "text_internal.h"

using text_internal::kBlank;

HeapText HeapText::Copy(std::string_view bytes) {
    // A heap text ends at its NUL, so the bytes behind an embedded NUL would be lost to every
    // reader while still counting in the allocation; they are left out here.
    bytes = bytes.substr(0, bytes.find('\0'));
    HeapText text;
    text.chars_ = std::make_unique<char[]>(bytes.size() + 1);  // zero-filled: the NUL is in place
    std::copy(bytes.begin(), bytes.end(), text.chars_.get());
    return text;
}

std::string_view HeapText::View() const {
    return chars_ ? std::string_view(chars_.get()) : std::string_view();
}

TextRef::TextRef(const char* s) : chars_(s), length_(s ? std::strlen(s) : 0) {}

void LowerBytes(char* chars, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(chars[i]);
        if (c >= 'A' && c <= 'Z') {
            chars[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < length) {
            const auto next = static_cast<unsigned char>(chars[i + 1]);
            if (next == 0x84 || next == 0x85 || next == 0x96) chars[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
}

HeapText TextFromShort(const ShortText& s) {
    if (s.Empty()) return nullptr;
    return HeapText::Copy(s.View());
}

ShortText TextToShort(TextRef p) { return ShortText(p.View().substr(0, 254)); }

std::int16_t TextLength(TextRef p) { return text_internal::To16(p.View().size()); }

HeapText TextSub(TextRef p, std::int16_t start, std::int16_t count) {
    const std::string_view text = p.View();
    if (text.empty() || start < 1 || static_cast<std::size_t>(start) > text.size() || count < -1) {
        return nullptr;
    }
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    return HeapText::Copy(text.substr(from, count == -1 ? std::string_view::npos : static_cast<std::size_t>(count)));
}

HeapText TextTrim(TextRef p, TrimMode mode) {
    const std::string_view text = p.View();
    const std::size_t last = text.find_last_not_of(kBlank);
    if (last == std::string_view::npos) return nullptr;  // empty, or blanks only
    const std::size_t first = mode == TrimBoth ? text.find_first_not_of(kBlank) : 0;
    return HeapText::Copy(text.substr(first, last + 1 - first));
}

HeapText TextJoin(std::initializer_list<TextRef> parts) {
    const auto end = std::find_if(parts.begin(), parts.end(), [](TextRef part) { return part.IsNull(); });
    std::string joined;
    for (auto part = parts.begin(); part != end; ++part) joined += part->View();
    return HeapText::Copy(joined);
}

HeapText TextLower(TextRef p) {
    HeapText lowered = TextSub(p, 1, -1);
    if (lowered.IsNull()) return nullptr;
    LowerBytes(lowered.MutableData(), lowered.View().size());
    return lowered;
}

void TextFree(HeapText& p) { p = nullptr; }

HeapText TextCut(HeapText& p, std::int16_t start, std::int16_t count) {
    HeapText old = std::move(p);  // leaves the caller's variable null in every case
    const std::string_view text = old.View();
    const std::size_t length = text.size();
    // Ranges that reach outside the text leave it unchanged (also a start below 1 or a
    // negative count, which would otherwise address memory before the text).
    if (old.IsNull() || start < 1 || count <= 0 || static_cast<std::size_t>(start + count - 1) > length) {
        return old;
    }
    if (length == 1) return nullptr;
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    std::string rest(text.substr(0, from));
    rest += text.substr(from + static_cast<std::size_t>(count));
    return HeapText::Copy(rest);
}

void TextPut(TextRef src, char* dest) {
    if (src.IsNull() || dest == nullptr) return;
    const std::string_view text = src.View();
    std::copy(text.begin(), text.end(), dest);
}
