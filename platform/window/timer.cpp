// Timers: each fires WM_TIMER through its thread's queue when the backend's clock reaches it.
#include <algorithm>

#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// Shorter timeouts are raised to this, so a timeout of 0 gives a timer that comes due every 10 ms,
// not one that is due at all times.
constexpr std::int64_t kShortestPeriodMs = 10;
constexpr ULONG kFirstQueueTimerId = 0x8000;   // ids the layer picks for queue timers

}  // namespace

// Picks the timer that has been due longest among those passing the filter; on a tie the one
// earlier in the list wins. Without remove the timer stays due, so the next call finds it again.
// When nothing is due, out is left untouched.
bool TakeDueTimer(Queue& queue, HWND filter, bool remove, QMSG& out) {
    const std::int64_t now = NowMs();
    Timer* due = nullptr;
    for (Timer& t : queue.timers) {
        if (t.dueMs <= now && (!filter || t.hwnd == filter) && (!due || t.dueMs < due->dueMs)) due = &t;
    }
    if (!due) return false;
    out = {due->hwnd, WM_TIMER, MPFROMSHORT(static_cast<USHORT>(due->id)), nullptr, static_cast<ULONG>(now), {}};
    // One WM_TIMER however late: the next one is a full period from now.
    if (remove) due->dueMs = now + due->periodMs;
    return true;
}

std::optional<std::int64_t> NextTimerDue(const Queue& queue) {
    std::optional<std::int64_t> next;
    for (const Timer& t : queue.timers) {
        if (!next || t.dueMs < *next) next = t.dueMs;
    }
    return next;
}

// Matches on the handle alone, so NULLHANDLE would remove the timers that belong to the queue
// itself.
void RemoveTimersOf(Queue& queue, HWND hwnd) {
    std::erase_if(queue.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

// For tests stepping the clock: the earliest due time of any queue's timers.
std::optional<std::int64_t> NextTimerDueAnywhere() {
    std::optional<std::int64_t> next;
    std::vector<std::shared_ptr<Queue>> queues;
    {
        // The shared pointers collected under the mutex keep the queues alive after it is
        // released; queues that are already gone fail to lock and are skipped.
        Desktop& d = TheDesktop();
        std::lock_guard lock(d.tableMutex);
        for (auto& [handle, weak] : d.queues) {
            if (auto q = weak.lock()) queues.push_back(q);
        }
    }
    for (auto& q : queues) {
        if (auto due = NextTimerDue(*q); due && (!next || *due < *next)) next = due;
    }
    return next;
}

}  // namespace pm::win

using namespace pm::win;

// Starts a timer, or restarts the one with the same window and id with a new period counted from
// now. Returns 0 when there is no queue to put it on, which includes the desktop window, as it has
// no parent.
ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    LayerLock lock;
    std::shared_ptr<Queue> queue;
    if (hwnd == NULLHANDLE) {
        queue = CurrentQueue();
    } else if (Window* w = Find(hwnd); w && w->parent) {
        queue = w->queue;
    }
    if (!queue) return 0;
    if (hwnd == NULLHANDLE) {
        // The layer picks an id not in use.
        idTimer = kFirstQueueTimerId;
        // Only timers without a window count as taken: with 0x8000 and 0x8001 in use the result is
        // 0x8002. The id the caller passed is ignored.
        while (std::any_of(queue->timers.begin(), queue->timers.end(),
                           [&](const Timer& t) { return !t.hwnd && t.id == idTimer; })) {
            ++idTimer;
        }
    }
    const std::int64_t period = std::max<std::int64_t>(dtTimeout, kShortestPeriodMs);
    auto it = std::find_if(queue->timers.begin(), queue->timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (it == queue->timers.end()) it = queue->timers.insert(queue->timers.end(), Timer{hwnd, idTimer, 0, 0});
    it->periodMs = period;
    it->dueMs = NowMs() + period;
    // The other thread may be waiting for a later time than the one just set, so it has to look at
    // its timers again.
    if (queue->thread != std::this_thread::get_id()) queue->Wake();
    return idTimer;
}

// Finds the queue the same way as WinStartTimer. TakeDueTimer builds WM_TIMER from the list, so an
// erased timer yields no further message. FALSE means no such timer was running.
BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    LayerLock lock;
    std::shared_ptr<Queue> queue;
    if (hwnd == NULLHANDLE) {
        queue = CurrentQueue();
    } else if (Window* w = Find(hwnd); w && w->parent) {
        queue = w->queue;
    }
    if (!queue) return FALSE;
    const auto removed = std::erase_if(queue->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    return removed > 0;
}
