// Threads of the front end's own.
#pragma once

#include <cstdint>

#include "pm/dos.h"

// Starts routine(parameter) at once on a new thread with a stack of stackSize bytes; the
// thread's id, 0 when it could not be started.
TID StartThread(PFNTHREAD routine, ULONG stackSize, std::uintptr_t parameter);
