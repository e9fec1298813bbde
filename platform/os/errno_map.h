// Translation of POSIX errno values into the layer's return codes.
#pragma once

#include <cerrno>

#include "pm/dos.h"

namespace pm::os {

APIRET FromErrno(int error);
// As FromErrno, but a missing file in a missing directory gives ERROR_PATH_NOT_FOUND.
APIRET FromPathErrno(int error, const char* path);

// Calls f until it does not fail with EINTR; returns its last result.
template <typename F>
auto RetryOnInterrupt(F f) {
    for (;;) {
        auto result = f();
        if (!(result == -1 && errno == EINTR)) return result;
    }
}

}  // namespace pm::os
