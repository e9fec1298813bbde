#include "core/add_queue.h"

// Nothing queues requests until the playlist window brings the steps that handle them; until
// then the worker waits on its empty queue for the life of the library.
void AddWorker(std::uintptr_t /*parameter*/) {
    AddQueue.WaitForHead();
}
