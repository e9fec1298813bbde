/*
 * Turns the errno of a failed call into one of the layer's return codes. A fixed switch does the
 * work, and several errno values share one code, so the original error cannot be recovered from
 * the result. ENOENT is ambiguous when a path is involved, so the path variant asks the file
 * system about the parent directory and leaves the other errors to the switch.
 */
#include "os/errno_map.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>

namespace pm::os {

APIRET FromErrno(int error) {
    switch (error) {
        case 0: return NO_ERROR;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ETXTBSY: return ERROR_ACCESS_DENIED;
        case EROFS: return ERROR_WRITE_PROTECT;
        case EEXIST: return ERROR_ACCESS_DENIED;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case EBUSY: return ERROR_CURRENT_DIRECTORY;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case EBADF: return ERROR_INVALID_HANDLE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERROR_DISK_FULL;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
        case EINVAL:
        case ESPIPE: return ERROR_INVALID_PARAMETER;
        case ELOOP: return ERROR_PATH_NOT_FOUND;
        case EXDEV: return ERROR_ACCESS_DENIED;
        case ENXIO: return ERROR_OPEN_FAILED;  // a FIFO without a reader, a device without its driver
        default: return ERROR_GEN_FAILURE;
    }
}

// path must not be null when error is ENOENT, since it is copied into a string. The parent is
// examined after the failure, so the answer reflects the directory as it is now.
APIRET FromPathErrno(int error, const char* path) {
    if (error != ENOENT) return FromErrno(error);
    std::string parent(path);
    const auto slash = parent.find_last_of('/');
    // Without a slash the parent is the current directory, so only the file itself is reported
    // missing.
    if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
    // "/a/b/c" becomes "/a/b". For "/c" the slash is at 0 and one character is kept, giving "/"
    // instead of an empty path.
    parent.resize(slash == 0 ? 1 : slash);
    struct stat info {};
    const bool parentIsDirectory = ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return parentIsDirectory ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace pm::os
