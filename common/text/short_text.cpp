// ShortText and the helpers that work on short texts only.
#include "text/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "text_internal.h"

// Fills short texts and turns them into 32-bit numbers and back. Assign and the one-character
// Append both go through the other Append, which keeps the capacity and the closing NUL.
// ShortNumber parses with DigitValue judging each character, and ShortToInt turns its failure into
// 0.
void ShortText::Assign(std::string_view s) {
    Clear();
    Append(s);
}

void ShortText::Append(std::string_view s) {
    // With 250 bytes held and 10 offered, 5 are taken; the length stays within 255, and the NUL
    // fits the spare byte.
    const std::size_t taken = std::min(s.size(), kCapacity - length_);
    std::copy_n(s.data(), taken, chars_.data() + length_);
    length_ = static_cast<std::uint8_t>(length_ + taken);
    chars_[length_] = '\0';
}

void ShortText::Append(char c) { Append(std::string_view(&c, 1)); }

ShortText ShortLower(const ShortText& s) {
    ShortText lowered = s;
    LowerBytes(&lowered[0], lowered.Length());
    return lowered;
}

ShortText ShortFromInt(std::int32_t n) {
    // The longest result, -2147483648, has 11 characters, so to_chars cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return ShortText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

namespace {

std::optional<int> DigitValue(char c, int base) {
    // 36 is no digit in either base, so other characters fail the test below, as G (16) does in
    // base 16.
    int value = 36;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
    if (value >= base) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> ShortNumber(const ShortText& s) {
    std::string_view rest = s.View();
    // For blanks only the search gives npos; min makes that the size, leaving rest empty.
    rest.remove_prefix(std::min(rest.find_first_not_of(text_internal::kBlank), rest.size()));
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (!rest.empty() && rest.front() == '$') {
        base = 16;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return std::nullopt;

    // The magnitude may reach 2^31 for the most negative value; anything beyond is out of range.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        const std::optional<int> digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
        // Checked after each digit, so the next multiplication cannot overflow 64 bits however
        // long the text is.
        if (magnitude > kLimit) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // 2^31 passes only when negated: -2147483648 is accepted, 2147483648 and $80000000 are not.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t ShortToInt(const ShortText& s) {
    return ShortNumber(s).value_or(0);
}
