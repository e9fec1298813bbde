// The background worker that fills in the rows of the playlist window, and its handshake with
// the window: the worker resets the event, posts its request and waits until the window has
// done the change and posted the event.
#pragma once

#include <cstdint>

#include "pm/dos.h"
#include "text/text.h"

struct NamedEventSemaphore {
    HeapText Name;
    HEV Event = NULLHANDLE;
};
inline constexpr const char* kAddQueueEventName = "\\SEM32\\ZEPHTUN\\EVSEM01";
inline NamedEventSemaphore AddQueueEvent;

// The worker's thread, started once and never stopped.
inline TID WorkerThreadId = 0;

// The semaphore and the worker live as long as the process: when the entry runs again in the
// same process (the library stays loaded), they are found in place.
void CreateAddQueueEvent();
void StartAddWorker();

// The worker's routine.
void AddWorker(std::uintptr_t parameter);
