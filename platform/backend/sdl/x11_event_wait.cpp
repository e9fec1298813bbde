/*
 * Sleeps in one poll() over the X socket, an eventfd and an optional descriptor of the caller's,
 * and reports which were ready. Wake() touches only the eventfd, never Xlib, so other threads can
 * call it during a Wait().
 */
#include "backend/sdl/x11_event_wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "backend/sdl/x11_library.h"
#include "backend/sdl/x11_window_of.h"

namespace pm::backend::sdl {

struct X11EventWait::Impl {
    const X11Library* x = nullptr;
    Display* display = nullptr;
    int wakeFd = -1;

    // Closes only the eventfd; the display belongs to SDL.
    ~Impl() {
        if (wakeFd >= 0) close(wakeFd);
    }
};

std::unique_ptr<X11EventWait> X11EventWait::For(SDL_Window* window) {
    Display* display = nullptr;
    if (X11WindowOf(window, &display) == 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->x = X11Library::Get();
    impl->display = display;
    impl->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!impl->x || impl->wakeFd < 0) return nullptr;
    return std::unique_ptr<X11EventWait>(new X11EventWait(std::move(impl)));
}

X11EventWait::X11EventWait(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11EventWait::~X11EventWait() = default;

X11EventWait::Result X11EventWait::Wait(int timeoutMs, int otherFd) {
    const Impl& m = *impl_;
    Result result;
    m.x->Flush(m.display);
    // Events Xlib read while waiting for a reply sit in its queue: the socket will not tell.
    if (m.x->EventsQueued(m.display, QueuedAlready) > 0) {
        result.input = true;
        // Still polls, without sleeping, so a pending wake or `otherFd` is reported in the same
        // turn.
        timeoutMs = 0;
    }
    pollfd fds[3] = {{m.x->ConnectionFd(m.display), POLLIN, 0}, {m.wakeFd, POLLIN, 0}, {otherFd, POLLIN, 0}};
    // A timeout or an interrupting signal skips this block, leaving `woken` and `other` false.
    if (poll(fds, otherFd >= 0 ? 3 : 2, timeoutMs) > 0) {
        result.input = result.input || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        std::uint64_t count = 0;
        // Reading resets the counter: three Wake() calls before one Wait() give a single `woken`.
        result.woken = (fds[1].revents & POLLIN) != 0 && read(m.wakeFd, &count, sizeof count) == sizeof count;
        result.other = otherFd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    return result;
}

void X11EventWait::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(impl_->wakeFd, &one, sizeof one);
}

}  // namespace pm::backend::sdl
