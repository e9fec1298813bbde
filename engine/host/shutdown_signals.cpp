/*
 * Turns termination signals into events that one thread reads. Block has to come first, because a
 * thread with these signals unblocked could still be ended by their default action. Run then polls
 * the signalfd beside stop_, which the destructor writes to wake and end the thread.
 * closeRequested_ is called on that thread, not on the one that built the object.
 */
#include "host/shutdown_signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace engine::host {

namespace {

sigset_t ShutdownSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void ShutdownSignals::Block() {
    const sigset_t set = ShutdownSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// thread_ is declared last in the class, so the callback and both descriptors are ready before Run
// starts; keep that order.
ShutdownSignals::ShutdownSignals(std::function<void()> closeRequested)
    : closeRequested_(std::move(closeRequested)),
      signals_([] {
          const sigset_t set = ShutdownSet();
          return signalfd(-1, &set, SFD_CLOEXEC);
      }()),
      stop_(eventfd(0, EFD_CLOEXEC)),
      thread_([this] { Run(); }) {}

ShutdownSignals::~ShutdownSignals() {
    const std::uint64_t one = 1;
    if (write(stop_.get(), &one, sizeof one) == sizeof one) {
        thread_.join();
    } else {
        thread_.detach();  // cannot be woken; it only ever waits and exits the process
    }
}

void ShutdownSignals::Run() {
    pollfd watched[2] = {{signals_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
    bool asked = false;
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // A stop wins over a signal that arrives with it. An error on the signal descriptor also
        // ends the loop, which would otherwise spin.
        if (watched[1].revents != 0 || (watched[0].revents & POLLIN) == 0) {
            return;
        }
        signalfd_siginfo info{};
        if (read(signals_.get(), &info, sizeof info) != sizeof info) {
            continue;
        }
        if (asked) {
            // _Exit runs no destructors or exit handlers, which might wait on a stuck player.
            // SIGTERM, number 15, gives status 143.
            std::_Exit(128 + static_cast<int>(info.ssi_signo));
        }
        asked = true;
        closeRequested_();
    }
}

}  // namespace engine::host
