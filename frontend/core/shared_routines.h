// Small routines every part of the front end uses.
#pragma once

#include <cstdint>

#include "pm/dos.h"
#include "text/text.h"

// The error beep and a modal message box owned by the desktop, titled "Error", with an OK
// button and the error icon; returns when the user has closed it.
void ShowError(TextRef text);

// Starts routine(parameter) at once on a new thread with a stack of stackSize bytes; the
// thread's id, 0 when it could not be started.
TID StartThread(PFNTHREAD routine, ULONG stackSize, std::uintptr_t parameter);

// Everything up to and including the last "\" or "/"; null when the path is null or has none.
HeapText DirectoryOf(TextRef path);
