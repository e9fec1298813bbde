/*
 * Maps the front end's priority values to Linux niceness and sets it for the calling thread alone,
 * going as far as the process's limits allow.
 */
#include "audio/priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "audio/orders.h"

namespace engine::audio {

namespace {

constexpr int kNicest = 19;
constexpr int kLeastNice = -20;
constexpr int kScrollingExtra = 2;

struct ClassRange {
    int atDeltaZero;
    int atDeltaMax;
};
constexpr ClassRange kClasses[] = {{19, 11}, {0, -4}, {-5, -9}, {-10, -20}};

}  // namespace

int NicenessForPriority(int value, int baseNiceness) {
    if (value == kAutomaticValue) {
        return baseNiceness;
    }
    const bool scrolling = value >= kScrollingPriority;
    const int priority = std::clamp(scrolling ? value - kScrollingPriority : value, 0, 127);
    const ClassRange range = kClasses[priority / 32];
    const int delta = priority % 32;
    // A value of 40 is in class 1 with delta 8: 0 + -4 * 8 / 31 gives -1. Delta 31 reaches
    // atDeltaMax exactly.
    int niceness = range.atDeltaZero + (range.atDeltaMax - range.atDeltaZero) * delta / 31;
    if (scrolling) {
        niceness += kScrollingExtra;
    }
    return std::clamp(niceness, kLeastNice, kNicest);
}

int ThreadNiceness() {
    // -1 is a valid niceness, so only errno tells a failure apart.
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 ? niceness : 0;
}

int ApplyThreadNiceness(int niceness) {
    const auto thread = static_cast<id_t>(gettid());
    if (setpriority(PRIO_PROCESS, thread, niceness) != 0) {
        // Without the privilege the floor is 20 - RLIMIT_NICE, and never below where we stand.
        rlimit limit{};
        int floor = ThreadNiceness();
        if (getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            // A limit of 25 allows niceness down to 20 - 25 = -5; capping the limit at 40 keeps
            // the result from going below -20.
            floor = std::min(floor, 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40)));
        }
        setpriority(PRIO_PROCESS, thread, std::max(niceness, floor));
    }
    // The value read back is the one in force, whether or not the calls above succeeded.
    return ThreadNiceness();
}

}  // namespace engine::audio
