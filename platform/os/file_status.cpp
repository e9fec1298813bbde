/*
 * Turns stat() results into FILESTATUS3 records. StatEntry gathers the raw data and the write flag
 * for a path, and StatusFromStat combines them with the entry's name, splitting each time stamp
 * through SplitLocalTime. No state is kept between calls, so a caller holding an open descriptor
 * can supply its own stat data and flag.
 */
#include "os/file_status.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace pm::os {
namespace {

void SplitLocalTime(const struct timespec& when, FDATE& date, FTIME& time) {
    const std::time_t seconds = when.tv_sec;
    std::tm local {};
    // On failure, date and time keep the values they came in with.
    if (::localtime_r(&seconds, &local) == nullptr) return;
    // FDATE counts years from 1980; older stamps are clamped to its first day.
    const int year = local.tm_year + 1900;
    if (year < 1980) {
        date = FDATE{1, 1, 0};
        time = FTIME{};
        return;
    }
    date.day = static_cast<USHORT>(local.tm_mday);
    date.month = static_cast<USHORT>(local.tm_mon + 1);
    date.year = static_cast<USHORT>(year - 1980);
    // Stored in units of two seconds: 59 becomes 29.
    time.twosecs = static_cast<USHORT>(local.tm_sec / 2);
    time.minutes = static_cast<USHORT>(local.tm_min);
    time.hours = static_cast<USHORT>(local.tm_hour);
}

}  // namespace

FILESTATUS3 StatusFromStat(const struct stat& info, const char* name, bool writable) {
    FILESTATUS3 status;
    SplitLocalTime(info.st_ctim, status.fdateCreation, status.ftimeCreation);
    SplitLocalTime(info.st_atim, status.fdateLastAccess, status.ftimeLastAccess);
    SplitLocalTime(info.st_mtim, status.fdateLastWrite, status.ftimeLastWrite);
    const bool directory = S_ISDIR(info.st_mode);
    status.cbFile = directory ? 0 : static_cast<std::uint64_t>(info.st_size);
    // st_blocks counts units of 512 bytes whatever the file system's block size, so 8 means 4096
    // bytes.
    status.cbFileAlloc = static_cast<std::uint64_t>(info.st_blocks) * 512;
    ULONG attributes = FILE_NORMAL;
    if (directory) attributes |= FILE_DIRECTORY;
    else if (S_ISREG(info.st_mode)) attributes |= FILE_ARCHIVED;
    else attributes |= FILE_SYSTEM;
    if (!writable) attributes |= FILE_READONLY;
    // "." and ".." start with a dot but are not hidden; an empty name matches neither rule.
    const bool dotEntry = name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
    if (name[0] == '.' && !dotEntry) attributes |= FILE_HIDDEN;
    status.attrFile = attributes;
    return status;
}

bool StatEntry(int dirFd, const char* path, struct stat& info, bool& writable) {
    // The second try describes a link whose target is missing; if it fails too, errno comes from
    // it.
    if (::fstatat(dirFd, path, &info, 0) != 0 && ::fstatat(dirFd, path, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    // Root may write anything, yet a file without any write bit still counts as read-only.
    writable = (info.st_mode & 0222) != 0 && ::faccessat(dirFd, path, W_OK, AT_EACCESS) == 0;
    return true;
}

}  // namespace pm::os
