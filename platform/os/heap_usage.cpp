// The bytes the C library's heap holds for the process.
#include <malloc.h>

#include "pm/dos.h"

APIRET DosQueryMemoryInUse(std::uint64_t* bytes) {
    if (bytes == nullptr) return ERROR_INVALID_PARAMETER;
    const struct mallinfo2 info = ::mallinfo2();
    // Everything the heap took from the system (its arenas and its separately mapped blocks)
    // less what it keeps free; block headers count as used.
    *bytes = info.arena + info.hblkhd - info.fordblks;
    return NO_ERROR;
}
