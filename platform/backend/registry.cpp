// Which backend runs: registered factories, the choice by environment, the running one.
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "backend/backend.h"

namespace pm::backend {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, BackendFactory> factories;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The running backend. Read from any thread (WinPostMsg reads the clock), replaced only
// while no anchor block exists.
std::unique_ptr<Backend>& Owned() {
    static std::unique_ptr<Backend> owned;
    return owned;
}
std::atomic<Backend*> g_current{nullptr};
// Held shared by threads that wake the running backend, exclusively while it is replaced, so a
// wake from another thread never reaches a backend that is being destroyed.
std::shared_mutex g_lifetime;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool RegisterBackend(const std::string& name, BackendFactory factory) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.factories.emplace(name, std::move(factory)).second;
}

std::unique_ptr<Backend> CreateBackend(const std::string& name) {
    BackendFactory factory;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(name);
        if (it == r.factories.end()) return nullptr;
        factory = it->second;
    }
    return factory();
}

std::unique_ptr<Backend> CreateDisplayBackend() {
    const char* forced = std::getenv("PM_BACKEND");
    if (forced && *forced) {
        if (auto backend = CreateBackend(forced)) return backend;
    }
    return HasDisplay() ? CreateBackend("sdl") : nullptr;
}

std::unique_ptr<Backend> CreateChosenBackend() {
    if (auto backend = CreateDisplayBackend()) return backend;
    return CreateBackend("headless");
}

Backend* Current() { return g_current.load(std::memory_order_acquire); }

void Install(std::unique_ptr<Backend> backend) {
    std::unique_ptr<Backend> old;
    {
        std::unique_lock lock(g_lifetime);
        g_current.store(backend.get(), std::memory_order_release);
        old = std::exchange(Owned(), std::move(backend));
    }
}

void WakeCurrent() {
    std::shared_lock lock(g_lifetime);
    if (Backend* backend = g_current.load(std::memory_order_acquire)) backend->Wake();
}

}  // namespace pm::backend
