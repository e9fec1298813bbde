/*
 * Starts a thread that is ready to run, with its stack already committed.
 */
#include "core/threads.h"

TID StartThread(PFNTHREAD routine, ULONG stackSize, std::uintptr_t parameter) {
    TID thread = 0;
    if (DosCreateThread(&thread, routine, parameter, CREATE_READY | STACK_COMMITTED, stackSize) != NO_ERROR) return 0;
    return thread;
}
