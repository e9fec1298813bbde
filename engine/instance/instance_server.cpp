/*
 * Takes hand-overs from later starts on a single thread that does the socket work. Run polls the
 * stop event, the listener and the connected callers. AcceptCallers admits connections of the same
 * user and gives them a deadline, Receive gathers bytes until the sender ends its side, and Answer
 * decodes them, asks handler_ and confirms with one byte. callers_ is touched by this thread alone
 * and needs no lock; handler_ and log_ are called on it too.
 */
#include "instance/instance_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "instance/handover_message.h"

namespace engine::instance {

namespace {

// The kernel supplies the peer's user, so the caller's own word is not needed. A failed query
// counts as a different user.
bool IsSameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace

// Run uses the other members at once, and members are built in the order the class declares them,
// so thread_ has to be declared after them.
InstanceServer::InstanceServer(InstanceClaim claim, ArgumentsHandler handler, Logger log)
    : claim_(std::move(claim)),
      handler_(std::move(handler)),
      log_(std::move(log)),
      stop_(eventfd(0, EFD_CLOEXEC)),
      thread_([this] { Run(); }) {}

// The handler can still be called until join returns, so whatever it refers to must outlive this
// object. The socket path is removed only after the thread has ended.
InstanceServer::~InstanceServer() {
    const std::uint64_t one = 1;
    if (write(stop_.get(), &one, sizeof one) != sizeof one) {
        // Without the event the thread cannot be woken; closing the listener ends its poll.
        shutdown(claim_.listener.get(), SHUT_RDWR);
    }
    thread_.join();
    unlink(claim_.socketPath.c_str());
}

void InstanceServer::Run() {
    std::vector<pollfd> watched;
    for (;;) {
        // The listener rests while the most callers are served: they leave by their deadline.
        const bool listening = callers_.size() < kMaxPendingCallers;
        // The stop event and the listener hold slots 0 and 1, so caller i is at watched[i + 2].
        // With events set to 0, poll still reports errors and hang-ups on the listener.
        watched.assign({{stop_.get(), POLLIN, 0}, {claim_.listener.get(), static_cast<short>(listening ? POLLIN : 0), 0}});
        for (const Caller& caller : callers_) {
            watched.push_back({caller.connection.get(), POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), MillisecondsToNextDeadline()) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[0].revents != 0 || (watched[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return;
        }
        std::vector<Caller> waiting;
        // This must come before callers are dropped or accepted, as the indices match callers_
        // only as it was polled. A finished caller is not moved to waiting, so its connection
        // closes when callers_ is replaced.
        for (std::size_t i = 0; i < callers_.size(); ++i) {
            if (watched[i + 2].revents == 0 || !Receive(callers_[i])) {
                waiting.push_back(std::move(callers_[i]));
            }
        }
        callers_ = std::move(waiting);
        // Runs after receiving, so a message completed in this round counts even if its deadline
        // has just passed.
        DropLateCallers();
        if ((watched[1].revents & POLLIN) != 0) {
            AcceptCallers();
        }
    }
}

void InstanceServer::AcceptCallers() {
    while (callers_.size() < kMaxPendingCallers) {
        // SOCK_NONBLOCK lets Receive stop when no bytes are left; a blocking connection would let
        // one slow caller hold up the others.
        Fd connection(accept4(claim_.listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection) {
            return;  // none waiting (or the caller gave up already)
        }
        if (!IsSameUser(connection.get())) {
            log_("Hand-over refused: the caller is not this user");
            continue;
        }
        callers_.push_back({std::move(connection), {}, std::chrono::steady_clock::now() + kHandOverDeadline});
    }
}

// Returns true when the caller is done with, whether answered, refused or failed, and false while
// more bytes may come.
bool InstanceServer::Receive(Caller& caller) {
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = recv(caller.connection.get(), buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno != EAGAIN && errno != EWOULDBLOCK;  // a failed connection is dropped
        }
        // End of stream marks the end of the message, so the sender has to shut down its writing
        // side before it waits for the answer.
        if (n == 0) {
            Answer(caller);
            return true;
        }
        caller.bytes.insert(caller.bytes.end(), buffer, buffer + n);
        // Checked after each chunk, so the bytes held exceed the limit of 1048592 by 4096 at most.
        if (caller.bytes.size() > kHeaderBytes + kMaxPayloadBytes) {
            log_("Hand-over refused: malformed message");
            return true;
        }
    }
}

void InstanceServer::Answer(Caller& caller) {
    auto arguments = DecodeHandOver(caller.bytes);
    if (!arguments) {
        log_("Hand-over refused: malformed message");
        return;
    }
    // An empty argument list is a valid message and reaches the handler too. A refused sender gets
    // no byte, just the closed connection.
    if (!handler_(std::move(*arguments))) {
        log_("Hand-over refused: the player is closing");
        return;
    }
    // One byte into an empty socket buffer: never blocks.
    send(caller.connection.get(), &kHandOverTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void InstanceServer::DropLateCallers() {
    const auto now = std::chrono::steady_clock::now();
    const auto late = std::erase_if(callers_, [now](const Caller& caller) { return caller.deadline <= now; });
    for (std::size_t i = 0; i < late; ++i) {
        log_("Hand-over refused: no complete message in time");
    }
}

int InstanceServer::MillisecondsToNextDeadline() const {
    if (callers_.empty()) {
        // A negative timeout makes poll wait without limit, as there is no deadline to keep.
        return -1;
    }
    const auto next = std::min_element(callers_.begin(), callers_.end(), [](const Caller& a, const Caller& b) {
                          return a.deadline < b.deadline;
                      })->deadline;
    // Rounded up: with 0.4 ms left, rounding down would give 0 and Run would spin until the
    // deadline. A deadline already passed gives 0, because poll would take a negative value as no
    // limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

}  // namespace engine::instance
