// The set of file descriptors handed out by DosOpen, so that a stale or invented handle is
// refused instead of reaching a descriptor that belongs to someone else.
#pragma once

#include "pm/dos.h"

namespace pm::os {

void RegisterFile(int fd);
// Removes fd from the set; false when it was not registered.
bool UnregisterFile(int fd);
// The descriptor of a DosOpen handle or a standard stream, or -1.
int DescriptorOf(HFILE file);

}  // namespace pm::os
