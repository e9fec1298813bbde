// Event semaphores of this process, anonymous or named.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "pm/dos.h"

namespace pm::os {
namespace {

// Ceiling of the post count; a post that finds the count here is refused and leaves it unchanged.
constexpr ULONG kMaximumPosts = 0xFFFF;

// The lock guards the counters and the closed flag. The name is set before the semaphore enters
// the table and does not change afterwards, so it is read without the lock.
struct EventSem {
    std::mutex lock;
    std::condition_variable posted;
    ULONG posts = 0;
    // Threads now inside DosWaitEventSem; Close refuses while this is above zero.
    int waiters = 0;
    // Starts at 1 for the creator. Each successful open adds one, and the close that brings it to
    // zero removes the semaphore.
    int opens = 1;
    bool closed = false;
    std::string name;  // normalized; empty for an anonymous semaphore
};

// "\SEM32\..." with "/" taken as "\" and letters in upper case; nothing for a bad name.
std::optional<std::string> NormalizedName(PCSZ name) {
    std::string normal(name);
    if (normal.size() >= CCHMAXPATH) return std::nullopt;
    for (char& c : normal) {
        // "/sem32/evt" becomes "\SEM32\EVT". Only the ASCII letters a to z are folded, whatever
        // the locale.
        if (c == '/') c = '\\';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    constexpr std::string_view kPrefix = "\\SEM32\\";
    // The prefix alone is refused, as at least one character must follow it.
    if (!normal.starts_with(kPrefix) || normal.size() == kPrefix.size()) return std::nullopt;
    return normal;
}

// Maps handles and names to semaphores. Where both locks are needed, lock_ is taken before the
// semaphore's own lock; keep that order, or two threads could deadlock. The Dos calls let Find
// release lock_ before they lock the semaphore.
class SemTable {
public:
    static SemTable& Instance() {
        static SemTable table;
        return table;
    }

    // The duplicate check and both insertions happen under one lock, so two threads cannot create
    // the same name. An empty name skips the name map, and out is written only on success.
    APIRET Create(std::string name, bool posted, HEV& out) {
        std::lock_guard guard(lock_);
        if (!name.empty() && byName_.contains(name)) return ERROR_DUPLICATE_NAME;
        auto sem = std::make_shared<EventSem>();
        sem->posts = posted ? 1 : 0;
        sem->name = name;
        const HEV handle = next_++;
        byHandle_.emplace(handle, std::move(sem));
        if (!name.empty()) byName_.emplace(std::move(name), handle);
        out = handle;
        return NO_ERROR;
    }

    APIRET OpenByName(const std::string& name, HEV& out) {
        std::lock_guard guard(lock_);
        const auto it = byName_.find(name);
        if (it == byName_.end()) return ERROR_SEM_NOT_FOUND;
        return OpenLocked(it->second, out);
    }

    APIRET OpenByHandle(HEV handle) {
        std::lock_guard guard(lock_);
        // The caller already holds the handle, so the copy handed back is dropped.
        HEV ignored = 0;
        return OpenLocked(handle, ignored);
    }

    APIRET Close(HEV handle) {
        std::lock_guard guard(lock_);
        const auto it = byHandle_.find(handle);
        if (it == byHandle_.end()) return ERROR_INVALID_HANDLE;
        EventSem& sem = *it->second;
        {
            // This scope must end before the erase below, which may destroy the semaphore together
            // with the mutex held here.
            std::lock_guard semGuard(sem.lock);
            if (sem.waiters > 0) return ERROR_SEM_BUSY;
            if (--sem.opens > 0) return NO_ERROR;
            sem.closed = true;
        }
        // A thread that looked the handle up but has not begun to wait sees `closed`.
        sem.posted.notify_all();
        // The name goes first, because erasing the handle entry may free the semaphore that owns
        // the string.
        if (!sem.name.empty()) byName_.erase(sem.name);
        byHandle_.erase(it);
        return NO_ERROR;
    }

    // The returned shared pointer keeps the semaphore alive after lock_ is released, even if
    // another thread closes the handle meanwhile.
    std::shared_ptr<EventSem> Find(HEV handle) {
        std::lock_guard guard(lock_);
        const auto it = byHandle_.find(handle);
        return it == byHandle_.end() ? nullptr : it->second;
    }

private:
    // The caller must hold lock_, which is not recursive and so is not taken again here.
    APIRET OpenLocked(HEV handle, HEV& out) {
        const auto it = byHandle_.find(handle);
        if (it == byHandle_.end()) return ERROR_INVALID_HANDLE;
        std::lock_guard semGuard(it->second->lock);
        if (it->second->opens == 0xFFFF) return ERROR_TOO_MANY_HANDLES;
        ++it->second->opens;
        out = handle;
        return NO_ERROR;
    }

    std::mutex lock_;
    std::map<HEV, std::shared_ptr<EventSem>> byHandle_;
    std::map<std::string, HEV> byName_;
    // Only counts up, so the handle of a closed semaphore is not handed out again and a stale one
    // is not found.
    HEV next_ = 0x100;
};

}  // namespace
}  // namespace pm::os

using namespace pm::os;

APIRET DosCreateEventSem(PCSZ name, HEV* event, ULONG flags, BOOL posted) {
    if (event == nullptr || (flags & ~DC_SEM_SHARED) != 0) return ERROR_INVALID_PARAMETER;
    // Stays empty for a null name, which makes the semaphore anonymous.
    std::string normal;
    if (name != nullptr) {
        auto checked = NormalizedName(name);
        if (!checked) return ERROR_INVALID_NAME;
        normal = std::move(*checked);
    }
    return SemTable::Instance().Create(std::move(normal), posted != FALSE, *event);
}

APIRET DosOpenEventSem(PCSZ name, HEV* event) {
    if (event == nullptr) return ERROR_INVALID_PARAMETER;
    // With a null name, *event is an input: the handle to open once more.
    if (name == nullptr) return SemTable::Instance().OpenByHandle(*event);
    const auto normal = NormalizedName(name);
    if (!normal) return ERROR_INVALID_NAME;
    return SemTable::Instance().OpenByName(*normal, *event);
}

APIRET DosCloseEventSem(HEV event) {
    return SemTable::Instance().Close(event);
}

APIRET DosPostEventSem(HEV event) {
    const auto sem = SemTable::Instance().Find(event);
    if (sem == nullptr) return ERROR_INVALID_HANDLE;
    {
        std::lock_guard guard(sem->lock);
        if (sem->posts == kMaximumPosts) return ERROR_TOO_MANY_POSTS;
        // Compares the old count. Going from 0 to 1 continues to the wake-up; going from 1 to 2 is
        // still counted but returns ERROR_ALREADY_POSTED, as the first post has already notified
        // the waiters.
        if (sem->posts++ > 0) return ERROR_ALREADY_POSTED;
    }
    sem->posted.notify_all();
    return NO_ERROR;
}

APIRET DosResetEventSem(HEV event, ULONG* postCount) {
    const auto sem = SemTable::Instance().Find(event);
    if (sem == nullptr) return ERROR_INVALID_HANDLE;
    std::lock_guard guard(sem->lock);
    // Stored before the check, so the caller receives 0 along with ERROR_ALREADY_RESET.
    if (postCount != nullptr) *postCount = sem->posts;
    if (sem->posts == 0) return ERROR_ALREADY_RESET;
    sem->posts = 0;
    return NO_ERROR;
}

APIRET DosWaitEventSem(HEV event, ULONG timeout) {
    const auto sem = SemTable::Instance().Find(event);
    if (sem == nullptr) return ERROR_INVALID_HANDLE;
    std::unique_lock guard(sem->lock);
    // Rechecked on every wake-up, so a spurious one does not end the wait. Waiting leaves the
    // count alone: the semaphore stays posted for other threads until it is reset.
    const auto ready = [&] { return sem->posts > 0 || sem->closed; };
    ++sem->waiters;
    bool signalled = true;
    if (timeout == SEM_INDEFINITE_WAIT) {
        sem->posted.wait(guard, ready);
    } else {
        // Returns the condition's final value, so a timeout of 0 polls: true if already posted,
        // otherwise false without sleeping.
        signalled = sem->posted.wait_for(guard, std::chrono::milliseconds(timeout), ready);
    }
    --sem->waiters;
    // Checked before the result, so a closed semaphore reports an invalid handle even if it was
    // posted.
    if (sem->closed) return ERROR_INVALID_HANDLE;
    return signalled ? NO_ERROR : ERROR_TIMEOUT;
}

// Reads the count without clearing it, unlike DosResetEventSem.
APIRET DosQueryEventSem(HEV event, ULONG* postCount) {
    if (postCount == nullptr) return ERROR_INVALID_PARAMETER;
    const auto sem = SemTable::Instance().Find(event);
    if (sem == nullptr) return ERROR_INVALID_HANDLE;
    std::lock_guard guard(sem->lock);
    *postCount = sem->posts;
    return NO_ERROR;
}
