// File facts in the layer's records: attributes and local dates from stat().
#pragma once

#include <sys/stat.h>

#include "pm/dos.h"

namespace pm::os {

// name is the entry's own name (for the hidden rule); writable tells whether this process
// may write the file.
FILESTATUS3 StatusFromStat(const struct stat& info, const char* name, bool writable);

// stat() of name relative to directory fd dirFd (AT_FDCWD for the current directory),
// following symbolic links; a dangling link is described by the link itself.
bool StatEntry(int dirFd, const char* path, struct stat& info, bool& writable);

}  // namespace pm::os
