// The player's command line as the front end reads it, and the host's three functions.
#pragma once

#include <cstddef>
#include <cstdint>

// The player's record: the count at byte 12 and the vector at byte 16, also on 64-bit. The
// front end advances ArgVector in the block as it consumes the arguments; it never frees or
// copies the block.
struct ArgumentBlock {
    std::uint32_t Reserved[3];  // the player's own words
    std::int32_t ArgCount;      // argument 0, the player's executable, included
    char** ArgVector;
};
static_assert(offsetof(ArgumentBlock, ArgCount) == 12);
static_assert(offsetof(ArgumentBlock, ArgVector) == 16);

extern "C" {
// Carries one order to the player; the result is not examined.
using QelMsgFunction = std::uint32_t (*)(std::int32_t order, void* param);
// Points *block at the command line; -1 on failure.
using AcquireArgumentsFunction = std::int32_t (*)(ArgumentBlock** block);
// Ends an access begun with AcquireArguments; the result is not examined.
using ReleaseArgumentsFunction = std::int32_t (*)();
}

// The host's functions as handed to the entry; called on the user-interface thread only.
struct EngineFunctions {
    QelMsgFunction QelMsg = nullptr;
    AcquireArgumentsFunction AcquireArguments = nullptr;
    ReleaseArgumentsFunction ReleaseArguments = nullptr;
};

inline EngineFunctions Engine;
