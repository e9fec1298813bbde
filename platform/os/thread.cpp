// Threads with a chosen stack size, numbered with the layer's own thread ids.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "os/errno_map.h"
#include "pm/dos.h"

namespace pm::os {
namespace {

// Classic callers size stacks for 32-bit code; 64-bit code and the sanitizers need more.
constexpr std::size_t kMinimumStack = 512 * 1024;

// Ids start at 1 so that 0 can mean "no id yet" in currentThreadId. Started threads and threads
// that first ask for their id draw from this one counter, so the two kinds don't collide.
std::atomic<TID> nextThreadId{1};
thread_local TID currentThreadId = 0;

// What a waiter needs to know about a started thread.
struct ThreadRecord {
    std::mutex lock;
    std::condition_variable ended;
    bool finished = false;
};

// Holds the started threads that no successful wait has consumed yet. Records are shared pointers:
// a waiter keeps its own reference and can block on the record without holding the table lock.
class ThreadTable {
public:
    static ThreadTable& Instance() {
        static ThreadTable table;
        return table;
    }
    void Add(TID id, std::shared_ptr<ThreadRecord> record) {
        std::lock_guard guard(lock_);
        threads_.emplace(id, std::move(record));
    }
    std::shared_ptr<ThreadRecord> Find(TID id) {
        std::lock_guard guard(lock_);
        const auto it = threads_.find(id);
        return it == threads_.end() ? nullptr : it->second;
    }
    void Remove(TID id) {
        std::lock_guard guard(lock_);
        threads_.erase(id);
    }

private:
    std::mutex lock_;
    std::map<TID, std::shared_ptr<ThreadRecord>> threads_;
};

// pthread_create passes a single pointer, so everything the new thread needs travels in this heap
// block.
struct StartBlock {
    TID id = 0;
    PFNTHREAD routine = nullptr;
    std::uintptr_t parameter = 0;
    std::shared_ptr<ThreadRecord> record;
};

void* RunThread(void* argument) {
    const std::unique_ptr<StartBlock> start(static_cast<StartBlock*>(argument));
    // Set before the routine runs, so DosQueryThreadId inside it returns the id the creator
    // receives instead of drawing a new one.
    currentThreadId = start->id;
    start->routine(start->parameter);
    {
        std::lock_guard guard(start->record->lock);
        start->record->finished = true;
    }
    // The start block still holds a reference here, so the condition variable stays alive even if
    // a waiter has already seen the flag and removed the table entry.
    start->record->ended.notify_all();
    return nullptr;
}

class ThreadAttributes {
public:
    ThreadAttributes() { ok_ = ::pthread_attr_init(&attributes_) == 0; }
    ThreadAttributes(const ThreadAttributes&) = delete;
    ThreadAttributes& operator=(const ThreadAttributes&) = delete;
    ~ThreadAttributes() {
        if (ok_) ::pthread_attr_destroy(&attributes_);
    }
    int Configure(std::size_t stackSize) {
        if (!ok_) return ENOMEM;
        // Nobody joins these threads. Their end is reported through ThreadRecord, and the system
        // reclaims a detached thread by itself.
        if (const int rc = ::pthread_attr_setdetachstate(&attributes_, PTHREAD_CREATE_DETACHED); rc != 0) return rc;
        return ::pthread_attr_setstacksize(&attributes_, stackSize);
    }
    const pthread_attr_t* Get() const { return &attributes_; }

private:
    pthread_attr_t attributes_{};
    bool ok_ = false;
};

// Raises the request to the minimum, then rounds up to whole pages. With 4096-byte pages a request
// of 8192 gives 524288, and 600000 gives 147 pages, 602112.
std::size_t StackSizeFor(ULONG requested) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t size = std::max<std::size_t>(requested, kMinimumStack);
    return (size + page - 1) / page * page;
}

}  // namespace
}  // namespace pm::os

using namespace pm::os;

APIRET DosCreateThread(TID* tid, PFNTHREAD routine, std::uintptr_t parameter, ULONG flags, ULONG stackSize) {
    if (tid == nullptr || routine == nullptr) return ERROR_INVALID_PARAMETER;
    if ((flags & ~(CREATE_READY | STACK_COMMITTED)) != 0) return ERROR_INVALID_FLAG;
    ThreadAttributes attributes;
    if (const int rc = attributes.Configure(StackSizeFor(stackSize)); rc != 0) return FromErrno(rc);

    auto start = std::make_unique<StartBlock>();
    start->id = nextThreadId.fetch_add(1);
    start->routine = routine;
    start->parameter = parameter;
    start->record = std::make_shared<ThreadRecord>();
    // Copied now because the new thread may finish and free the start block before pthread_create
    // returns here.
    const TID id = start->id;
    // Registered before the start, so a wait right after the call always finds the thread.
    ThreadTable::Instance().Add(id, start->record);
    pthread_t thread{};
    if (const int rc = ::pthread_create(&thread, attributes.Get(), RunThread, start.get()); rc != 0) {
        // No thread will ever set the finished flag for this id, so a waiter that found the entry
        // would block forever.
        ThreadTable::Instance().Remove(id);
        return rc == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : FromErrno(rc);
    }
    start.release();  // RunThread owns it now
    *tid = id;
    return NO_ERROR;
}

APIRET DosWaitThread(TID* tid, ULONG option) {
    if (tid == nullptr || (option != DCWW_WAIT && option != DCWW_NOWAIT)) return ERROR_INVALID_PARAMETER;
    // A thread waiting for itself could never see its own end.
    if (*tid == currentThreadId) return ERROR_INVALID_THREADID;
    auto& table = ThreadTable::Instance();
    const auto record = table.Find(*tid);
    if (record == nullptr) return ERROR_INVALID_THREADID;
    std::unique_lock guard(record->lock);
    if (option == DCWW_NOWAIT && !record->finished) return ERROR_THREAD_NOT_TERMINATED;
    // The predicate covers a thread that ended before the wait began. A DCWW_NOWAIT call gets here
    // only when the flag is set, so it doesn't block.
    record->ended.wait(guard, [&] { return record->finished; });
    guard.unlock();
    // A successful wait uses up the id: a later wait on it gets ERROR_INVALID_THREADID.
    table.Remove(*tid);
    return NO_ERROR;
}

// A thread not started by DosCreateThread gets its number on its first call here and keeps it.
TID DosQueryThreadId() {
    if (currentThreadId == 0) currentThreadId = nextThreadId.fetch_add(1);
    return currentThreadId;
}
