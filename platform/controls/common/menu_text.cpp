/*
 * Splits an item text at its first tab, and takes the case-folded character after a label's first
 * tilde as its mnemonic, 0 when there is none; DecodeAt reads that character as UTF-8.
 */
#include "menu_text.h"

namespace pm::ctl {
namespace {

// The code point starting at text[i] (a stray byte counts as Latin-1, as texts are drawn).
char32_t DecodeAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    // A sequence cut off by the end of the text gives its lead byte alone.
    if (extra == 0 || i + extra >= text.size()) return lead;
    // The mask drops the length bits of the lead byte: for C3 A9 it is 0x1F, leaving 3, and (3 <<
    // 6) | 0x29 gives 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return lead;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return c;
}

}  // namespace

ItemText SplitItemText(std::string_view text) {
    const auto tab = text.find('\t');
    if (tab == std::string_view::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

char32_t MnemonicOf(std::string_view label) {
    const auto tilde = label.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= label.size()) return 0;
    return FoldCase(DecodeAt(label, tilde + 1));
}

}  // namespace pm::ctl
