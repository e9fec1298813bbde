// Anchor blocks, message queues and the message calls: post, send, get, peek, dispatch.
#include <algorithm>
#include <chrono>

#include "window/anchor.h"
#include "window/hooks.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// Gives a thread its anchor block and message queue and carries messages between threads. A thread
// anchors first, then creates its queue. Posting appends under the queue's mutex and wakes its
// owner, while a send to another thread parks a SentMessage and waits until it is answered.
// FetchMessage serves sends, posted messages, input, paints and timers in that order, then
// presents and blocks. LayerLock guards the window tree and is given up during a wait; the queue
// and table mutexes cover what other threads touch without it.
thread_local HAB t_hab = NULLHANDLE;
thread_local std::shared_ptr<Queue> t_queue;

// A window filter wants that exact handle, so it also shuts out queue messages whose hwnd is null.
// The range is inclusive, and 0 to 0 stands for no limit: with first 0 and last 0 a message
// numbered 500 passes.
bool Matches(const QMSG& m, HWND filter, ULONG first, ULONG last) {
    if (filter && m.hwnd != filter) return false;
    if (first == 0 && last == 0) return true;
    return m.msg >= first && m.msg <= last;
}

bool TakePosted(Queue& q, HWND filter, ULONG first, ULONG last, bool remove, QMSG& out) {
    std::lock_guard lock(q.mutex);
    auto it = std::find_if(q.posted.begin(), q.posted.end(),
                           [&](const QMSG& m) { return Matches(m, filter, first, last); });
    if (it == q.posted.end()) return false;
    out = *it;
    if (remove) q.posted.erase(it);
    return true;
}

bool TakeInput(Queue& q, backend::InputEvent& out) {
    std::lock_guard lock(q.mutex);
    if (q.input.empty()) return false;
    out = q.input.front();
    q.input.pop_front();
    return true;
}

bool HasWork(const Queue& q) { return q.wakePending || !q.posted.empty() || !q.sent.empty() || !q.input.empty(); }

// Blocks until the queue is woken or its next timer is due. Called with LayerLock held;
// releases it completely while blocked.
void WaitForWork(Queue& q) {
    auto* backend = TheBackend();
    const std::optional<std::int64_t> until = NextTimerDue(q);
    // With a stepped clock, or with no backend, real time says nothing about when a timer is due,
    // so the wait on wake_cv has no time limit.
    const bool stepped = backend ? backend->ClockIsStepped() : true;
    const std::int64_t now = NowMs();
    // Declared before the queue lock, so on return the queue mutex is let go first and the layer
    // lock taken back after it. Taking the layer lock while holding q.mutex could deadlock with a
    // thread that holds the layer lock and wants this mutex.
    LayerUnlock unlock;
    std::unique_lock lock(q.mutex);
    if (!HasWork(q)) {
        q.idle = true;
        q.idle_cv.notify_all();
        if (q.isInputQueue && backend) {
            lock.unlock();
            backend->Wait(until);
            lock.lock();
        } else if (until && !stepped) {
            // A timer due at 1500 with now at 1200 gives a wait of 300 ms; one already overdue
            // gives 0 instead of a negative time.
            q.wake_cv.wait_for(lock, std::chrono::milliseconds(std::max<std::int64_t>(0, *until - now)),
                               [&] { return HasWork(q); });
        } else {
            q.wake_cv.wait(lock, [&] { return HasWork(q); });
        }
    }
    q.wakePending = false;
    q.idle = false;
}

void CompleteSent(SentMessage& sent, MRESULT result) {
    {
        std::lock_guard lock(sent.mutex);
        sent.result = result;
        sent.done = true;
    }
    sent.done_cv.notify_all();
    // A sender with a queue sleeps on that queue's wake_cv in SendTo, not on done_cv, so it needs
    // its own wake. done is set before this, so the woken sender sees it.
    if (sent.replyTo) sent.replyTo->Wake();
}

// The shared body of WinGetMsg and WinPeekMsg.
BOOL FetchMessage(PQMSG pqmsg, HWND filter, ULONG first, ULONG last, bool remove, bool wait) {
    LayerLock lock;
    std::shared_ptr<Queue> q = t_queue;
    if (!q || !pqmsg) return FALSE;
    for (;;) {
        ProcessIncomingSends(*q);
        QMSG m;
        bool found = TakePosted(*q, filter, first, last, remove, m);
        if (!found && q->isInputQueue) {
            backend::InputEvent event;
            if (TakeInput(*q, event)) {
                TranslateInput(event);
                continue;
            }
        }
        if (!found) {
            // This WM_PAINT is not taken from a queue: it is made from a window's invalid region,
            // so it comes back on later fetches until that region is cleared.
            if (Window* w = FindWindowToPaint(*q, filter); w && Matches(QMSG{w->handle, WM_PAINT, nullptr, nullptr, 0, {}}, 0, first, last)) {
                m = {w->handle, WM_PAINT, nullptr, nullptr, static_cast<ULONG>(NowMs()), {}};
                found = true;
            }
        }
        if (!found && (first == 0 && last == 0 ? true : WM_TIMER >= first && WM_TIMER <= last)) {
            found = TakeDueTimer(*q, filter, remove, m);
        }
        if (found) {
            m.ptl = TheDesktop().pointer;
            if (remove && RunPreTranslateHooks(*q, m)) continue;
            *pqmsg = m;
            return TRUE;
        }
        // Nothing is left to fetch, so what was drawn since the last time goes to the screen
        // together before the thread blocks or returns empty-handed.
        PresentDirty();
        if (!wait) return FALSE;
        WaitForWork(*q);
    }
}

}  // namespace

std::shared_ptr<Queue> CurrentQueue() { return t_queue; }

bool PostToQueue(const std::shared_ptr<Queue>& queue, const QMSG& msg) {
    if (!queue) return false;
    {
        std::lock_guard lock(queue->mutex);
        if (!queue->alive) return false;
        queue->posted.push_back(msg);
    }
    queue->Wake();
    return true;
}

// Runs on the thread that owns the queue, with LayerLock held. Sends are taken one at a time and
// the mutex is free during CallProc, so a procedure may post, send or come back here itself.
void ProcessIncomingSends(Queue& queue) {
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.sent.empty()) return;
            sent = queue.sent.front();
            queue.sent.pop_front();
        }
        Window* w = Find(sent->hwnd);
        // A window that is gone still gets an answer, a null result, or its sender would wait
        // forever.
        CompleteSent(*sent, w ? CallProc(w, sent->msg, sent->mp1, sent->mp2) : nullptr);
    }
}

MRESULT SendTo(Window* w, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!w || !w->parent) return nullptr;
    if (w->queue->thread == std::this_thread::get_id()) return CallProc(w, msg, mp1, mp2);

    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = w->handle;
    sent->msg = msg;
    sent->mp1 = mp1;
    sent->mp2 = mp2;
    sent->replyTo = t_queue;
    std::shared_ptr<Queue> target = w->queue;
    {
        std::lock_guard lock(target->mutex);
        // Either this sees alive as false and gives up, or the message is in the list before
        // WinDestroyMsgQueue swaps it out and answers it with null. Both ways the sender's wait
        // comes to an end.
        if (!target->alive) return nullptr;
        target->sent.push_back(sent);
    }
    target->Wake();
    for (;;) {
        if (std::shared_ptr<Queue> own = t_queue) {
            // Keep answering messages sent to this thread, or two threads sending to each
            // other would wait forever.
            ProcessIncomingSends(*own);
            LayerUnlock unlock;
            {
                std::lock_guard lock(sent->mutex);
                if (sent->done) return sent->result;
            }
            std::unique_lock lock(own->mutex);
            own->wake_cv.wait(lock, [&] { return own->wakePending || !own->sent.empty(); });
            own->wakePending = false;
        } else {
            LayerUnlock unlock;
            std::unique_lock lock(sent->mutex);
            sent->done_cv.wait(lock, [&] { return sent->done; });
            return sent->result;
        }
    }
}

void WakeAllQueues() {
    std::vector<std::shared_ptr<Queue>> queues;
    {
        Desktop& d = TheDesktop();
        std::lock_guard lock(d.tableMutex);
        for (auto& [handle, weak] : d.queues) {
            if (auto q = weak.lock()) queues.push_back(q);
        }
    }
    for (auto& q : queues) q->Wake();
}

int AddPreTranslateHook(PreTranslateHook hook) {
    std::shared_ptr<Queue> q = t_queue;
    if (!q) return 0;
    const int id = q->nextHookId++;
    q->hooks.emplace_back(id, std::move(hook));
    return id;
}

void RemovePreTranslateHook(int id) {
    if (std::shared_ptr<Queue> q = t_queue) {
        std::erase_if(q->hooks, [id](const auto& entry) { return entry.first == id; });
    }
}

bool RunPreTranslateHooks(Queue& queue, QMSG& msg) {
    // Copy: a hook may add or remove hooks.
    const auto hooks = queue.hooks;
    // Hooks run in the order added; the first that returns true stops the rest. Because of the
    // copy, a hook removed during this round can still be called once.
    for (const auto& [id, hook] : hooks) {
        if (hook(msg)) return true;
    }
    return false;
}

ThreadQueue CurrentThreadQueue() {
    const std::shared_ptr<Queue> q = t_queue;
    return q ? ThreadQueue{q->handle, q->hab} : ThreadQueue{};
}

HAB AnchorThread(void (*onNewDesktop)()) {
    LayerLock lock;
    // Anchoring twice yields the same handle without counting again, so one ReleaseAnchor undoes
    // both.
    if (t_hab) return t_hab;
    Desktop& d = TheDesktop();
    if (d.anchorCount == 0) {
        InitDesktop();
        if (onNewDesktop) onNewDesktop();
    }
    if (!TheBackend()) return NULLHANDLE;
    ++d.anchorCount;
    t_hab = d.nextHandle++;
    return t_hab;
}

bool OpenDisplayBeforeAnchors() {
    LayerLock lock;
    // With anchor blocks about, the running backend stays: it is the one there is.
    return TheDesktop().anchorCount > 0 ? TheBackend() != nullptr : OpenDisplay();
}

BOOL ReleaseAnchor(HAB hab) {
    LayerLock lock;
    if (!hab || hab != t_hab) return FALSE;
    // The queue goes first because destroying it needs the desktop still in place: it walks the
    // desktop's children and edits its table of queues.
    if (t_queue) WinDestroyMsgQueue(t_queue->handle);
    t_hab = NULLHANDLE;
    Desktop& d = TheDesktop();
    if (--d.anchorCount == 0) TearDownDesktop();
    return TRUE;
}

}  // namespace pm::win

using namespace pm::win;

HMQ WinCreateMsgQueue(HAB hab, LONG) {
    LayerLock lock;
    if (!hab || hab != t_hab) return NULLHANDLE;
    if (t_queue) return t_queue->handle;
    Desktop& d = TheDesktop();
    auto q = std::make_shared<Queue>();
    q->handle = d.nextHandle++;
    q->hab = hab;
    q->thread = std::this_thread::get_id();
    {
        std::lock_guard table(d.tableMutex);
        // A queue created while there is no input queue gets the backend's input. When it is
        // destroyed the role stays empty until another queue is created; queues that already exist
        // do not inherit it.
        if (!d.inputQueue) {
            d.inputQueue = q;
            q->isInputQueue = true;
        }
        d.queues[q->handle] = q;
    }
    d.queuesChanged.notify_all();
    t_queue = q;
    return q->handle;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    LayerLock lock;
    std::shared_ptr<Queue> q = t_queue;
    if (!q || q->handle != hmq) return FALSE;
    Desktop& d = TheDesktop();
    // Each handle is looked up again, since destroying one window can run handlers that destroy
    // others. The queue is still alive here, so those handlers can post.
    for (HWND h : HandlesOf(d.window->children)) {
        if (Window* w = Find(h); w && w->queue == q) DestroyWindowTree(w);
    }
    std::deque<std::shared_ptr<SentMessage>> unanswered;
    {
        std::lock_guard qlock(q->mutex);
        q->alive = false;
        unanswered.swap(q->sent);
        q->posted.clear();
        q->input.clear();
    }
    for (auto& sent : unanswered) CompleteSent(*sent, nullptr);
    q->timers.clear();
    q->hooks.clear();
    {
        std::lock_guard table(d.tableMutex);
        d.queues.erase(q->handle);
        if (d.inputQueue == q) d.inputQueue.reset();
    }
    t_queue.reset();
    return TRUE;
}

HAB WinQueryAnchorBlock(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    return w && w->queue ? w->queue->hab : NULLHANDLE;
}

BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast) {
    if (!hab || hab != t_hab) return FALSE;
    if (!FetchMessage(pqmsg, hwndFilter, msgFirst, msgLast, true, true)) return FALSE;
    // WM_QUIT is copied to *pqmsg before FALSE is returned, which lets RunModalLoop post it again
    // with its parameters.
    return pqmsg->msg != WM_QUIT;
}

BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast, ULONG fl) {
    if (!hab || hab != t_hab) return FALSE;
    return FetchMessage(pqmsg, hwndFilter, msgFirst, msgLast, (fl & PM_REMOVE) != 0, false);
}

MRESULT WinDispatchMsg(HAB, PQMSG pqmsg) {
    LayerLock lock;
    if (!pqmsg) return nullptr;
    Window* w = Find(pqmsg->hwnd);
    // Dropped: the window was destroyed after the message was queued, or it is not ours.
    if (!w || !w->parent || w->queue->thread != std::this_thread::get_id()) return nullptr;
    if (pqmsg->msg == WM_PAINT) {
        DeliverPaint(w);
        return nullptr;
    }
    return CallProc(w, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const QMSG m{hwnd, msg, mp1, mp2, static_cast<ULONG>(NowMs()), {}};
    if (hwnd == NULLHANDLE) return PostToQueue(t_queue, m);
    std::shared_ptr<Queue> queue;
    {
        Desktop& d = TheDesktop();
        // Only tableMutex is taken, not the layer lock, so posting does not wait for another
        // thread's window procedure. The shared pointer keeps the queue valid after the mutex is
        // released.
        std::lock_guard lock(d.tableMutex);
        auto it = d.windows.find(hwnd);
        if (it == d.windows.end()) return FALSE;
        queue = it->second->queue;
    }
    return PostToQueue(queue, m);
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::shared_ptr<Queue> queue;
    {
        Desktop& d = TheDesktop();
        std::lock_guard lock(d.tableMutex);
        auto it = d.queues.find(hmq);
        if (it == d.queues.end()) return FALSE;
        queue = it->second.lock();
    }
    return PostToQueue(queue, {NULLHANDLE, msg, mp1, mp2, static_cast<ULONG>(NowMs()), {}});
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    LayerLock lock;
    return SendTo(Find(hwnd), msg, mp1, mp2);
}

namespace pm::win {

bool WaitUntilInputIdle(std::chrono::milliseconds guard) {
    // One deadline covers both waits: with a guard of 500 ms, 200 ms spent waiting for an input
    // queue leave 300 ms for it to go idle. A destroyed queue counts as idle.
    const auto deadline = std::chrono::steady_clock::now() + guard;
    Desktop& d = TheDesktop();
    std::shared_ptr<Queue> queue;
    {
        std::unique_lock lock(d.tableMutex);
        if (!d.queuesChanged.wait_until(lock, deadline, [&] { return d.inputQueue != nullptr; })) return false;
        queue = d.inputQueue;
    }
    std::unique_lock lock(queue->mutex);
    return queue->idle_cv.wait_until(lock, deadline, [&] { return queue->idle || !queue->alive; });
}

}  // namespace pm::win
