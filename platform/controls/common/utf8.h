// UTF-8 texts of the editing controls: moving by whole characters, cutting without splitting
// one, and comparing regardless of letter case. A byte that does not start a well-formed
// sequence is one character of its own (it is drawn as Latin-1).
#pragma once

#include <string_view>

namespace pm::ctl {

// Bytes of the character that starts at `at` (1 for a stray byte); 0 at the end.
std::size_t CharLength(std::string_view text, std::size_t at);
// The code point that starts at `at` (a stray byte as its Latin-1 value).
char32_t CharAt(std::string_view text, std::size_t at);

std::size_t NextChar(std::string_view text, std::size_t at);   // the end stays the end
std::size_t PrevChar(std::string_view text, std::size_t at);   // 0 stays 0
// The nearest character boundary at or before `at`.
std::size_t FloorToChar(std::string_view text, std::size_t at);
// The longest start of `text` made of whole characters that fits `bytes`.
std::size_t FitBytes(std::string_view text, std::size_t bytes);

// The length of a text that was cut after `text.size()` bytes, without the start of a
// character the cut went through.
std::size_t WithoutCutChar(std::string_view text);

// Letters and digits (any non-ASCII character counts as a letter), for word moves.
bool IsWordChar(char32_t c);

// Compares by code points with Latin letters folded to lower case; <0, 0, >0.
int CompareFolded(std::string_view a, std::string_view b);
bool StartsWithFolded(std::string_view text, std::string_view prefix);

}  // namespace pm::ctl
