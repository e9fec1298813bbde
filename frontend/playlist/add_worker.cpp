#include "playlist/add_worker.h"

#include "core/error_box.h"
#include "core/threads.h"
#include "playlist/add_queue.h"

namespace {

constexpr ULONG kWorkerStackSize = 16384;

}  // namespace

void CreateAddQueueEvent() {
    if (AddQueueEvent.Event != NULLHANDLE) return;
    AddQueueEvent.Name = HeapText::Copy(kAddQueueEventName);
    if (DosCreateEventSem(AddQueueEvent.Name.CStr(), &AddQueueEvent.Event, DC_SEM_SHARED, FALSE) != NO_ERROR) {
        AddQueueEvent.Event = NULLHANDLE;
        ShowError("DosCreateEventSem error");
    }
}

void StartAddWorker() {
    if (WorkerThreadId == 0) WorkerThreadId = StartThread(AddWorker, kWorkerStackSize, 0);
}

// Nothing queues requests until the playlist window brings the steps that handle them; until
// then the worker waits on its empty queue for the life of the library.
void AddWorker(std::uintptr_t /*parameter*/) {
    AddQueue.WaitForHead();
}
