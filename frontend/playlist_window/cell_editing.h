// Editing the tag texts of a row in place: the cell limits, and a typed genre turned into a
// genre number and name.
#pragma once

#include <cstdint>
#include <string_view>

#include "pm/container.h"
#include "text/text.h"

// The buffer for a cell's new text (CN_REALLOCPSZ): TRUE when it was made.
MRESULT OnReallocCellText(CNREDITDATA& edit);

// A cell was edited (CN_ENDEDIT): the text is kept within its tag slot, a genre is looked up,
// the row repainted and the title refreshed.
void OnCellEdited(const CNREDITDATA& edit);

struct GenreChoice {
    std::int32_t Number = 255;
    HeapText Text;  // what the Genre cell shows
};

// What a text typed into a Genre cell stands for: empty means no genre (255); a number is
// taken as it is (beyond 0..255 as 254) and shown by its name, "Unknown" without one; a word
// picks the first genre whose name begins with it as whole words, in any case, else "Unknown"
// and 255.
GenreChoice GenreFromCell(std::string_view typed);
