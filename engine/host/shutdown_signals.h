// Ending by SIGTERM, SIGINT or SIGHUP the normal way: the signals are blocked in every thread and
// taken by a thread of their own, which asks the player to close (settings saved, socket
// removed). A second signal, for a player that does not close, ends the process at once.
#pragma once

#include <functional>
#include <thread>

#include "common/fd.h"

namespace engine::host {

class ShutdownSignals {
public:
    // Blocks the signals in this thread and so in every thread it starts later: called first
    // thing in main, before any thread exists.
    static void Block();

    explicit ShutdownSignals(std::function<void()> closeRequested);
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

private:
    void Run();

    std::function<void()> closeRequested_;
    Fd signals_;
    Fd stop_;
    std::thread thread_;
};

}  // namespace engine::host
