#include "playlist/add_queue.h"

AddRequestQueue AddQueue;

AddRequestQueue::~AddRequestQueue() {
    // At exit the worker, never stopped, may have looked at the head just before it went to
    // sleep: the lock orders that look before the links go.
    std::lock_guard lock(lock_);
    // One request at a time: a long chain of owning links must not recurse.
    while (head_) head_ = std::move(head_->Next);
}

void AddRequestQueue::Append(std::unique_ptr<AddRequest> request) {
    {
        std::lock_guard lock(lock_);
        AddRequest* appended = request.get();
        (tail_ != nullptr ? tail_->Next : head_) = std::move(request);
        tail_ = appended;
        appends_.fetch_add(1);
    }
    appends_.notify_all();
}

bool AddRequestQueue::Empty() const {
    std::lock_guard lock(lock_);
    return head_ == nullptr;
}

AddRequest& AddRequestQueue::WaitForHead() {
    for (;;) {
        std::uint32_t seen = 0;
        {
            std::lock_guard lock(lock_);
            if (head_) return *head_;
            seen = appends_.load();
        }
        appends_.wait(seen);
    }
}

std::optional<std::uint32_t> AddRequestQueue::RemoveHead() {
    std::unique_ptr<AddRequest> removed;
    std::lock_guard lock(lock_);
    if (!head_) return std::nullopt;
    removed = std::move(head_);
    head_ = std::move(removed->Next);
    ++removed_;
    if (head_) return std::nullopt;
    tail_ = nullptr;
    return removed_;
}

void AddRequestQueue::RemoveAllButHead() {
    std::unique_ptr<AddRequest> dropped;
    std::lock_guard lock(lock_);
    if (!head_) return;
    dropped = std::move(head_->Next);
    tail_ = head_.get();
    // One request at a time: a long chain of owning links must not recurse.
    while (dropped) {
        dropped = std::move(dropped->Next);
        ++removed_;
    }
}
