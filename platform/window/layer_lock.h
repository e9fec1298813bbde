// The window manager's lock: held by a thread while it runs inside the layer, window
// procedures included, and released completely while the thread waits for messages. So the
// UI thread and helper threads (tests, cross-thread sends) never see half-changed windows.
#pragma once

namespace pm::win {

class LayerLock {
public:
    LayerLock();
    ~LayerLock();
    LayerLock(const LayerLock&) = delete;
    LayerLock& operator=(const LayerLock&) = delete;
};

// Releases every level the calling thread holds, for a blocking wait; takes them back after.
class LayerUnlock {
public:
    LayerUnlock();
    ~LayerUnlock();
    LayerUnlock(const LayerUnlock&) = delete;
    LayerUnlock& operator=(const LayerUnlock&) = delete;

private:
    int depth_;
};

}  // namespace pm::win
