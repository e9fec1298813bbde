// The debug log "zephdbg.txt" in the current directory: one time-stamped line per entry,
// opened, appended to and closed for every line so that it is complete at any moment.
#pragma once

#include <atomic>
#include <cstdint>

#include "pm/dos.h"
#include "text/text.h"

// Switched on by the keyword "log", never off again. Read on any thread; one byte, as the
// host sees it through the export table.
inline std::atomic<bool> DebugLog{false};
static_assert(sizeof(DebugLog) == 1);

// "hh:mm:ss:cc - ": hours, minutes, seconds and hundredths, two digits each.
ShortText LogStamp(const DATETIME& now);

// Writes the stamp and the text as one line. Callers test DebugLog first. Lines from
// different threads never interleave; a line that cannot be written is dropped.
void LogLine(TextRef text);

// The routine behind _DEBUG_WINDOW: with logging on, "Debug_Window - " and the text.
// The level is not used.
void LogFromEngine(std::int32_t level, const char* text);

// Empties the log (creating it when missing).
void ResetLog();

// The keyword "log": empties the log, switches logging on and writes the lines held for it.
void StartLogging();

// Logs the text now when logging is on; otherwise holds it for StartLogging, so that what
// start-up finds (before any keyword is read) still reaches a log asked for by the first
// arguments. UI thread only.
void LogOrHold(TextRef text);

// The bytes in use on the heap.
std::uint64_t MemoryInUse();

// With logging on, "Memory used = <n> bytes".
void LogMemory();
