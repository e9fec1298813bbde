/*
 * Counts in t_depth how often the current thread holds one recursive mutex, so that LayerUnlock
 * can release exactly that many levels and take the same number back.
 */
#include "window/layer_lock.h"

#include <mutex>

namespace pm::win {
namespace {

std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
thread_local int t_depth = 0;

}  // namespace

LayerLock::LayerLock() {
    Mutex().lock();
    ++t_depth;
}

LayerLock::~LayerLock() {
    --t_depth;
    Mutex().unlock();
}

LayerUnlock::LayerUnlock() : depth_(t_depth) {
    for (int i = 0; i < depth_; ++i) Mutex().unlock();
    t_depth = 0;
}

LayerUnlock::~LayerUnlock() {
    for (int i = 0; i < depth_; ++i) Mutex().lock();
    t_depth = depth_;
}

}  // namespace pm::win
