#include "instance/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

#include "instance/handover_message.h"

namespace engine::instance {

namespace {

constexpr char kAck = 'A';
constexpr int kPeerTimeoutSeconds = 2;
constexpr int kSendTimeoutSeconds = 5;

Fd OpenLockFile(const std::string& path) {
    return Fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

void SetTimeouts(int fd, int seconds) {
    const timeval timeout{seconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the peer closes its side; nothing when it sends too much, stalls or fails.
std::optional<std::vector<std::uint8_t>> ReceiveAll(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > kHeaderBytes + kMaxPayloadBytes) {
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<InstanceClaim> ClaimInstance(const std::string& directory, std::string& problem) {
    const Fd startLock = OpenLockFile(directory + "/zephtun.start");
    InstanceClaim claim;
    claim.lock = OpenLockFile(directory + "/zephtun.lock");
    claim.socketPath = directory + "/zephtun.socket";
    const auto address = SocketAddress(claim.socketPath);
    if (!startLock || !claim.lock || !address) {
        problem = "cannot use " + directory;
        return std::nullopt;
    }
    while (flock(startLock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            problem = "cannot lock " + directory + "/zephtun.start";
            return std::nullopt;
        }
    }
    if (flock(claim.lock.get(), LOCK_EX | LOCK_NB) != 0) {
        claim.lock = Fd();
        return claim;  // a player holds the place and listens already
    }
    // A socket left by a player that died is ours to replace: the place is ours now.
    unlink(claim.socketPath.c_str());
    claim.listener = Fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!claim.listener ||
        bind(claim.listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        chmod(claim.socketPath.c_str(), 0600) != 0 || listen(claim.listener.get(), 8) != 0) {
        problem = claim.socketPath + ": " + std::strerror(errno);
        return std::nullopt;
    }
    claim.primary = true;
    return claim;
}

bool SendHandOver(const std::string& socketPath, const std::vector<std::string>& arguments) {
    const auto address = SocketAddress(socketPath);
    const Fd connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!address || !connection ||
        connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return false;
    }
    SetTimeouts(connection.get(), kSendTimeoutSeconds);
    if (!SendAll(connection.get(), EncodeHandOver(arguments)) || shutdown(connection.get(), SHUT_WR) != 0) {
        return false;
    }
    char answer = 0;
    return recv(connection.get(), &answer, 1, 0) == 1 && answer == kAck;
}

InstanceServer::InstanceServer(InstanceClaim claim, ArgumentsHandler handler, Logger log)
    : claim_(std::move(claim)),
      handler_(std::move(handler)),
      log_(std::move(log)),
      stop_(eventfd(0, EFD_CLOEXEC)),
      thread_([this] { Run(); }) {}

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
    pollfd watched[2] = {{claim_.listener.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[1].revents != 0 || (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return;
        }
        const Fd connection(accept4(claim_.listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection) {
            Serve(connection);
        }
    }
}

void InstanceServer::Serve(const Fd& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) {
        log_("Hand-over refused: the caller is not this user");
        return;
    }
    SetTimeouts(connection.get(), kPeerTimeoutSeconds);
    const auto bytes = ReceiveAll(connection.get());
    auto arguments = bytes ? DecodeHandOver(*bytes) : std::nullopt;
    if (!arguments) {
        log_("Hand-over refused: malformed message");
        return;
    }
    handler_(std::move(*arguments));
    SendAll(connection.get(), {static_cast<std::uint8_t>(kAck)});
}

}  // namespace engine::instance
