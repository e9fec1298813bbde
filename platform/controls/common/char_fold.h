// Comparing typed characters with mnemonics and accelerator keys regardless of letter case.
#pragma once

namespace pm::ctl {

// The lower-case form of Latin letters (ASCII and Latin-1); every other character as it is.
constexpr char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return c;
}

}  // namespace pm::ctl
