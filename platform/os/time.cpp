// Sleep, local date and time, and the system values.
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "pm/dos.h"

APIRET DosGetDateTime(DATETIME* dateTime) {
    if (dateTime == nullptr) return ERROR_INVALID_PARAMETER;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local {};
    if (::localtime_r(&now.tv_sec, &local) == nullptr) return ERROR_GEN_FAILURE;
    // Filled locally and copied at the end, so the caller's structure is untouched when the
    // conversion fails.
    DATETIME result;
    result.hours = static_cast<BYTE>(local.tm_hour);
    result.minutes = static_cast<BYTE>(local.tm_min);
    // A leap second shows as the 59th.
    result.seconds = static_cast<BYTE>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // A hundredth is 10,000,000 ns and the division truncates: 987,654,321 ns gives 98.
    result.hundredths = static_cast<BYTE>(now.tv_nsec / 10'000'000);
    result.day = static_cast<BYTE>(local.tm_mday);
    result.month = static_cast<BYTE>(local.tm_mon + 1);
    result.year = static_cast<USHORT>(local.tm_year + 1900);
    // tm_gmtoff counts seconds east of UTC, while this field gets minutes west of it: 7200 for
    // UTC+2 becomes -120.
    result.timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
    result.weekday = static_cast<BYTE>(local.tm_wday);
    *dateTime = result;
    return NO_ERROR;
}

APIRET DosSleep(ULONG milliseconds) {
    // A zero sleep still gives up the rest of the time slice, so polling loops let other threads
    // run.
    if (milliseconds == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    return NO_ERROR;
}

APIRET DosQuerySysInfo(ULONG first, ULONG last, PVOID buffer, ULONG length) {
    if (buffer == nullptr || first < 1 || last > QSV_MAX || first > last) return ERROR_INVALID_PARAMETER;
    // The buffer needs one ULONG for each index in the inclusive range: 2 to 4 takes three.
    if (length < (last - first + 1) * sizeof(ULONG)) return ERROR_BUFFER_OVERFLOW;
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The time is read once before the loop, so the low and high halves belong to the same second
    // even when both are asked for.
    const auto epochSeconds = static_cast<std::uint64_t>(std::time(nullptr));
    auto* out = static_cast<char*>(buffer);
    for (ULONG index = first; index <= last; ++index) {
        // An index in range without a case below reports 0.
        ULONG value = 0;
        switch (index) {
            case QSV_MAX_PATH_LENGTH: value = CCHMAXPATH; break;
            case QSV_MS_COUNT:
                value = static_cast<ULONG>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
                break;
            case QSV_TIME_LOW: value = static_cast<ULONG>(epochSeconds); break;
            case QSV_TIME_HIGH: value = static_cast<ULONG>(epochSeconds >> 32); break;
        }
        // Slots count from the first requested index, not from 1. The byte copy puts no alignment
        // demand on the caller's buffer.
        std::memcpy(out + (index - first) * sizeof(ULONG), &value, sizeof value);
    }
    return NO_ERROR;
}
