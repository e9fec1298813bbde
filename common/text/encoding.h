// Conversions between our UTF-8 texts and the Latin-1 of ID3v1 tag slots.
#pragma once

#include <cstddef>

#include "text/text.h"

// The whole text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF); true for an empty text.
bool IsUtf8(TextRef p);
// Each byte becomes its own code point, UTF-8 encoded; null for an empty text.
HeapText TextFromLatin1(TextRef p);
// UTF-8 decoded to Latin-1; code points above 0xFF become '?', and a byte that is not part of
// well-formed UTF-8 is kept as it is; null for an empty text.
HeapText TextToLatin1(TextRef p);
// How many bytes from the start of the text make at most latin1Limit bytes once converted to
// Latin-1 (each character, and each byte that is no UTF-8, becomes one byte): where to cut a
// text so that it fits a tag slot of that size.
std::size_t Latin1PrefixBytes(TextRef p, std::size_t latin1Limit);
