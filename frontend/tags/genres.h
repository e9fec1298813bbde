// The names of the ID3v1 genre numbers, read from the plain-text genre file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text.h"

inline constexpr std::size_t kGenreCount = 256;
using GenreNames = std::array<HeapText, kGenreCount>;

// Index = genre number; null where no name is known. Filled once by LoadGenres before the
// message loop starts, read-only afterwards.
extern GenreNames GenreTable;

// Fills GenreTable from the user's "Genres.txt" in the configuration directory, or else from
// the one shipped beside the player (or in the install's data directory). False, with the
// table unchanged, when none can be read: the caller shows "Could not load genres.txt".
bool LoadGenres();

// The first genre number 0..254 whose name equals the name, ignoring case; 255 when none does
// (genre 255's own name never counts, and neither does an empty name).
std::int32_t GenreNumberOf(TextRef name);

// Frees every name.
void FreeGenres();

// Applies each line of a genre file ("number name") to the table; the last line for a
// number wins, lines that are no genre are skipped.
void ReadGenreLines(std::string_view file, GenreNames& names);
