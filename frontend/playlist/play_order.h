// Filling a play order: the pure part of BuildPlayOrder.
#pragma once

#include <cstdint>
#include <span>

#include "playlist/playlist.h"

// Positions 1..count of order (at [0..count - 1]) get the slot numbers 1..count: in turn, or
// in random order, each permutation equally likely and a new one at every call. The positions
// behind count become 0 in random order and are left alone otherwise.
void FillPlayOrder(std::span<std::int32_t, kMaxSongs> order, std::int32_t count, bool random);
