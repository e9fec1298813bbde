/*
 * Settles which start becomes the player and carries a later start's arguments to it.
 * ClaimInstance uses two file locks: one held only while a start decides, and one that the player
 * keeps along with the listening socket. When the claim comes back with primary false, its
 * socketPath is what SendHandOver needs: it connects, sends the encoded arguments, closes its
 * sending half and waits for a one-byte answer.
 */
#include "instance/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

#include "instance/handover_message.h"

namespace engine::instance {

namespace {

// Limits each blocking socket call, not the hand-over as a whole.
constexpr int kSendTimeoutSeconds = 5;

// O_CLOEXEC keeps the descriptor out of programs the player starts; an inherited one would keep
// the lock held after the player is gone. O_NOFOLLOW makes the open fail on a symbolic link.
Fd OpenLockFile(const std::string& path) {
    return Fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too: with the 108 bytes of Linux, 107 characters pass and 108
    // are refused.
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
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE. One call may take
        // only part of the bytes, so the next starts at the offset reached.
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
    // Non-blocking: the server takes every waiting caller and then goes back to its poll.
    claim.listener = Fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // The mode is set between bind and listen, so nobody can connect while the socket file still
    // has its default mode.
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
    if (!address || !connection) {
        return false;
    }
    // Before connecting: a player that does not accept must not hold this start for good.
    SetTimeouts(connection.get(), kSendTimeoutSeconds);
    if (connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return false;
    }
    // Closing the sending half marks the end of the message, while the other half stays open for
    // the answer.
    if (!SendAll(connection.get(), EncodeHandOver(arguments)) || shutdown(connection.get(), SHUT_WR) != 0) {
        return false;
    }
    char answer = 0;
    return recv(connection.get(), &answer, 1, 0) == 1 && answer == kHandOverTaken;
}

}  // namespace engine::instance
