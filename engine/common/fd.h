// An owned file descriptor.
#pragma once

#include <unistd.h>

#include <utility>

namespace engine {

// Closes the descriptor it holds when destroyed; a negative value means none, so the result of a
// failed call can be wrapped directly. Moving empties the source, and copying is deleted so that
// two objects do not close the same descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            // Takes the previous descriptor and closes it at the end of this block, when fd_
            // already holds the new one.
            Fd old(std::exchange(fd_, std::exchange(other.fd_, -1)));
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
