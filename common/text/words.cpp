// Words: maximal runs of characters other than the blank.
#include "text/text.h"

#include <algorithm>
#include <optional>

#include "text_internal.h"

using text_internal::kBlank;

namespace {

// Word n (1 = first) of the text, as a view into it; nothing when there are fewer words.
std::optional<std::string_view> NthWord(std::string_view text, std::int16_t n) {
    if (n < 1) return std::nullopt;
    std::size_t begin = text.find_first_not_of(kBlank);
    for (std::int16_t word = 1; begin != std::string_view::npos; ++word) {
        const std::size_t end = std::min(text.find(kBlank, begin), text.size());
        if (word == n) return text.substr(begin, end - begin);
        begin = text.find_first_not_of(kBlank, end);
    }
    return std::nullopt;
}

}  // namespace

std::int16_t TextWordCount(TextRef p) {
    const std::string_view text = p.View();
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kBlank && (i + 1 == text.size() || text[i + 1] == kBlank)) ++words;
    }
    return text_internal::To16(words);
}

HeapText TextWord(std::int16_t n, TextRef p) {
    const std::optional<std::string_view> word = NthWord(p.View(), n);
    if (!word) return nullptr;
    return HeapText::Copy(*word);
}

std::int16_t TextAfterWord(std::int16_t n, TextRef p) {
    const std::string_view text = p.View();
    const std::optional<std::string_view> word = NthWord(text, n);
    if (!word) return 0;
    // Counted in the text trimmed on the left: one past the word's end, plus one blank.
    const std::size_t trimmedStart = text.find_first_not_of(kBlank);
    const std::size_t wordEnd = static_cast<std::size_t>(word->data() - text.data()) + word->size();
    return text_internal::To16(wordEnd - trimmedStart + 2);
}
