// The front end's exported functions and the host functions handed to its entry, with the
// names the player looks the exports up by.
#pragma once

#include <cstdint>

// The host functions take the block by pointer only; host/argument_block.h defines it.
struct ArgumentBlock;

extern "C" {
// Carries one order (an EngineOrder) to the player; the result is not examined.
using QelMsgFunction = std::uint32_t (*)(std::int32_t order, void* param);
// Points *block at the command line; -1 on failure.
using AcquireArgumentsFunction = std::int32_t (*)(ArgumentBlock** block);
// Ends an access begun with AcquireArguments; the result is not examined.
using ReleaseArgumentsFunction = std::int32_t (*)();

// The entry: runs the whole user interface on the calling thread; its result is the player's
// exit status.
using EntryFunction = std::uint32_t (*)(std::uint32_t reserved, QelMsgFunction qelMsg,
                                        AcquireArgumentsFunction acquireArguments,
                                        ReleaseArgumentsFunction releaseArguments);
// Writes a line of the player's into the front end's debug log; the export is optional.
using DebugWindowFunction = void (*)(const char* text);
// Hands out the address of the front end's item with the given number, null for numbers
// without an item.
using ZephtunOrdinalFunction = void* (*)(std::int32_t ordinal);
}

inline constexpr char kEntryName[] = "_INITQELGUI";
inline constexpr char kDebugWindowName[] = "_DEBUG_WINDOW";
inline constexpr char kOrdinalFunctionName[] = "ZephtunOrdinal";
