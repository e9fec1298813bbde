// Conversions between our UTF-8 texts and the Latin-1 of ID3v1 tag slots.
#pragma once

#include "text/text.h"

// The whole text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF); true for an empty text.
bool IsUtf8(TextRef p);
// Each byte becomes its own code point, UTF-8 encoded; null for an empty text.
HeapText TextFromLatin1(TextRef p);
// UTF-8 decoded to Latin-1; code points above 0xFF become '?', and a byte that is not part of
// well-formed UTF-8 is kept as it is; null for an empty text.
HeapText TextToLatin1(TextRef p);
