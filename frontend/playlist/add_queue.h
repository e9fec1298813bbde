// The rows of the playlist window that wait for their song information, and the background
// worker that takes them one by one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "pm/win.h"
#include "text/text.h"

struct PlaylistRow;

struct AddRequest {
    PlaylistRow* Row = nullptr;  // the row waiting for its information
    HeapText FileName;           // a copy of the row's path, made when it was queued
    HWND Window = NULLHANDLE;    // the playlist window's client that owns the row
    std::unique_ptr<AddRequest> Next;
};

// Appended by the user-interface thread, consumed from the head by the worker. The links are
// changed only under the queue's lock; the worker may read the head's own fields without it,
// as nothing but the worker removes requests.
class AddRequestQueue {
public:
    AddRequestQueue() = default;
    AddRequestQueue(const AddRequestQueue&) = delete;
    AddRequestQueue& operator=(const AddRequestQueue&) = delete;
    ~AddRequestQueue();

    void Append(std::unique_ptr<AddRequest> request);
    bool Empty() const;
    // Blocks while the queue is empty; the head stays queued until RemoveHead.
    AddRequest& WaitForHead();
    // Removes the head. When that leaves the queue empty: the number of requests removed so
    // far (it equals Appended() until the next append).
    std::optional<std::uint32_t> RemoveHead();
    // Drops every request behind the head (the one the worker may be working on).
    void RemoveAllButHead();
    // The number of requests appended so far.
    std::uint32_t Appended() const { return appends_.load(); }

    // The head link, for the export table.
    const std::unique_ptr<AddRequest>* HeadLink() const { return &head_; }

private:
    mutable std::mutex lock_;
    std::unique_ptr<AddRequest> head_;
    AddRequest* tail_ = nullptr;
    std::uint32_t removed_ = 0;  // requests removed or dropped so far
    // Counts the appends; the worker sleeps on it (a futex word: nothing to tear down at exit
    // while the worker, which is never stopped, still waits).
    std::atomic<std::uint32_t> appends_{0};
};

extern AddRequestQueue AddQueue;
