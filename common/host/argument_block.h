// The player's command line as the front end reads it. The count sits at byte 12 and the vector
// at byte 16, also on 64-bit. The front end advances ArgVector as it consumes the arguments; it
// never frees or copies the block.
#pragma once

#include <cstddef>
#include <cstdint>

struct ArgumentBlock {
    std::uint32_t Reserved[3] = {};  // the player's own words; the front end leaves them alone
    std::int32_t ArgCount = 0;       // argument 0, the player's executable, included
    char** ArgVector = nullptr;
};
static_assert(offsetof(ArgumentBlock, ArgCount) == 12);
static_assert(offsetof(ArgumentBlock, ArgVector) == 16);
