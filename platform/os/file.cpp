// Files: open with create/replace policies and share-deny locks, read, write, seek, size.
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/errno_map.h"
#include "os/file_handles.h"
#include "pm/dos.h"

namespace pm::os {
namespace {

// Both parts of openFlags are compared unshifted: 0x12 splits into 0x02 for an existing file and
// 0x10 for a new one.
constexpr ULONG kIfExistsMask = 0x000F;
constexpr ULONG kIfNewMask = 0x00F0;
// openMode is cut the same way, so 0x42 gives access 0x02 and share mode 0x40.
constexpr ULONG kAccessMask = 0x000F;
constexpr ULONG kShareMask = 0x00F0;

// Owns a descriptor until it is handed out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Covers the early returns of DosOpen: until Release is called, leaving the scope closes the
    // descriptor.
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Filled by ParseOpenRequest, which may stop halfway, so the fields count only after it has
// returned true.
struct OpenRequest {
    ULONG ifExists = 0;
    ULONG ifNew = 0;
    int access = 0;
    bool denyOthers = false;
};

// Checks both flag words before any system call, so a malformed request leaves the file system
// untouched.
bool ParseOpenRequest(ULONG openFlags, ULONG openMode, OpenRequest& request) {
    request.ifExists = openFlags & kIfExistsMask;
    request.ifNew = openFlags & kIfNewMask;
    // Stray bits are refused, and so is failing in both cases, since no open could then succeed.
    // The range test relies on OPEN_ACTION_REPLACE_IF_EXISTS being the largest accepted value.
    if ((openFlags & ~(kIfExistsMask | kIfNewMask)) != 0 || request.ifExists > OPEN_ACTION_REPLACE_IF_EXISTS ||
        (request.ifNew != OPEN_ACTION_FAIL_IF_NEW && request.ifNew != OPEN_ACTION_CREATE_IF_NEW) ||
        (request.ifExists == OPEN_ACTION_FAIL_IF_EXISTS && request.ifNew == OPEN_ACTION_FAIL_IF_NEW)) {
        return false;
    }
    switch (openMode & kAccessMask) {
        case OPEN_ACCESS_READONLY: request.access = O_RDONLY; break;
        case OPEN_ACCESS_WRITEONLY: request.access = O_WRONLY; break;
        case OPEN_ACCESS_READWRITE: request.access = O_RDWR; break;
        default: return false;
    }
    // The three deny modes become one exclusive lock. The share mode has to be one of the listed
    // values; anything else fails the request.
    switch (openMode & kShareMask) {
        case OPEN_SHARE_DENYNONE: request.denyOthers = false; break;
        case OPEN_SHARE_DENYWRITE:
        case OPEN_SHARE_DENYREAD:
        case OPEN_SHARE_DENYREADWRITE: request.denyOthers = true; break;
        default: return false;
    }
    if ((openMode & ~(kAccessMask | kShareMask)) != 0) return false;
    // Replacing truncates, which needs write access.
    return !(request.ifExists == OPEN_ACTION_REPLACE_IF_EXISTS && request.access == O_RDONLY);
}

// Opens or creates the file without truncating it; *existed tells which happened.
// O_NONBLOCK keeps a FIFO from blocking the open; it is cleared again afterwards.
APIRET OpenOrCreate(PCSZ name, const OpenRequest& request, int& out, bool& existed) {
    // Without O_CREAT this set can only open something already there, which is how existed becomes
    // known. O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int base = request.access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (;;) {
        if (request.ifExists != OPEN_ACTION_FAIL_IF_EXISTS) {
            const int fd = RetryOnInterrupt([&] { return ::open(name, base); });
            if (fd >= 0) {
                out = fd;
                existed = true;
                return NO_ERROR;
            }
            // Only a missing name may lead on to creation; other failures, such as refused
            // permission, end here.
            if (errno != ENOENT) return FromPathErrno(errno, name);
            if (request.ifNew == OPEN_ACTION_FAIL_IF_NEW) {
                // Only a plain file-not-found result turns into ERROR_OPEN_FAILED; another mapping
                // of ENOENT reaches the caller unchanged.
                const APIRET missing = FromPathErrno(ENOENT, name);
                return missing == ERROR_FILE_NOT_FOUND ? ERROR_OPEN_FAILED : missing;
            }
        }
        // O_EXCL makes the check and the creation one step, so success proves that this call made
        // the file. The process umask still takes bits away from 0666.
        const int fd = RetryOnInterrupt([&] { return ::open(name, base | O_CREAT | O_EXCL, 0666); });
        if (fd >= 0) {
            out = fd;
            existed = false;
            return NO_ERROR;
        }
        if (errno != EEXIST) return FromPathErrno(errno, name);
        if (request.ifExists == OPEN_ACTION_FAIL_IF_EXISTS) return ERROR_OPEN_FAILED;
        // Created by someone else between the two opens: open it as existing.
    }
}

}  // namespace
}  // namespace pm::os

using namespace pm::os;

// Writes *file and *action only on success; on failure the caller's values stay as they were.
APIRET DosOpen(PCSZ name, HFILE* file, ULONG* action, ULONG openFlags, ULONG openMode) {
    OpenRequest request;
    if (name == nullptr || file == nullptr || action == nullptr || !ParseOpenRequest(openFlags, openMode, request)) {
        return ERROR_INVALID_PARAMETER;
    }
    int opened = -1;
    bool existed = false;
    if (const APIRET rc = OpenOrCreate(name, request, opened, existed); rc != NO_ERROR) return rc;
    // Takes ownership at once, before the first check that can return early.
    Descriptor fd(opened);

    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return FromErrno(errno);
    // open() accepts a directory for reading, so it has to be turned away here.
    if (S_ISDIR(info.st_mode)) return ERROR_ACCESS_DENIED;
    // F_SETFL replaces the status flags as a set, so the current ones are fetched first and only
    // O_NONBLOCK is dropped.
    const int statusFlags = ::fcntl(fd.Get(), F_GETFL);
    if (statusFlags == -1 || ::fcntl(fd.Get(), F_SETFL, statusFlags & ~O_NONBLOCK) == -1) return FromErrno(errno);

    // The lock comes before any truncation so that a file in use is never emptied.
    if (request.denyOthers && RetryOnInterrupt([&] { return ::flock(fd.Get(), LOCK_EX | LOCK_NB); }) != 0) {
        // LOCK_NB reports a held lock as EWOULDBLOCK instead of waiting. The lock belongs to this
        // one open, so a second denying DosOpen of the same file conflicts even within one
        // process.
        return errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : FromErrno(errno);
    }
    ULONG result = existed ? FILE_EXISTED : FILE_CREATED;
    // A file created just now is already empty, so under the replace policy it skips truncation
    // and reports FILE_CREATED.
    if (existed && request.ifExists == OPEN_ACTION_REPLACE_IF_EXISTS) {
        if (RetryOnInterrupt([&] { return ::ftruncate(fd.Get(), 0); }) != 0) return FromErrno(errno);
        result = FILE_TRUNCATED;
    }
    // Registered while fd still owns the descriptor, so an exception from the insertion closes it
    // instead of leaking it.
    RegisterFile(fd.Get());
    *file = static_cast<HFILE>(fd.Release());
    *action = result;
    return NO_ERROR;
}

// Returns NO_ERROR with a count of 0 at the end of the file, so callers detect the end by the
// count.
APIRET DosRead(HFILE file, PVOID buffer, ULONG length, ULONG* bytesRead) {
    const int fd = DescriptorOf(file);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    if (bytesRead == nullptr || (buffer == nullptr && length > 0)) return ERROR_INVALID_PARAMETER;
    *bytesRead = 0;
    struct stat info {};
    // If fstat fails, regular is false and the loop settles for a single read.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    auto* bytes = static_cast<char*>(buffer);
    ULONG total = 0;
    // A regular file gives short reads only at its end; pipes and terminals return what is there.
    while (total < length) {
        // With 10 bytes asked and 6 left in a regular file, the first read gives 6, the second
        // gives 0 and the call reports 6.
        const ssize_t n = RetryOnInterrupt([&] { return ::read(fd, bytes + total, length - total); });
        if (n < 0) {
            *bytesRead = total;
            return FromErrno(errno);
        }
        total += static_cast<ULONG>(n);
        if (n == 0 || !regular) break;
    }
    *bytesRead = total;
    return NO_ERROR;
}

// Goes on after short writes: if the system takes 4 of 10 bytes, the next round offers the
// remaining 6. After an error, *bytesWritten still tells how much went out.
APIRET DosWrite(HFILE file, const void* buffer, ULONG length, ULONG* bytesWritten) {
    const int fd = DescriptorOf(file);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    if (bytesWritten == nullptr || (buffer == nullptr && length > 0)) return ERROR_INVALID_PARAMETER;
    const auto* bytes = static_cast<const char*>(buffer);
    ULONG total = 0;
    while (total < length) {
        const ssize_t n = RetryOnInterrupt([&] { return ::write(fd, bytes + total, length - total); });
        if (n < 0) {
            *bytesWritten = total;
            // The handle is known, so EBADF means it was opened without write access.
            return errno == EBADF ? ERROR_ACCESS_DENIED : FromErrno(errno);
        }
        total += static_cast<ULONG>(n);
    }
    *bytesWritten = total;
    return NO_ERROR;
}

APIRET DosSetFilePtr(HFILE file, std::int64_t offset, ULONG method, std::int64_t* newPosition) {
    const int fd = DescriptorOf(file);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    int whence = SEEK_SET;
    switch (method) {
        case FILE_BEGIN: whence = SEEK_SET; break;
        case FILE_CURRENT: whence = SEEK_CUR; break;
        case FILE_END: whence = SEEK_END; break;
        default: return ERROR_INVALID_PARAMETER;
    }
    const off_t position = ::lseek(fd, offset, whence);
    // The method was checked above, so EINVAL points to a position before the start, as with
    // offset -5 from position 3. The file position then stays where it was.
    if (position < 0) return errno == EINVAL ? ERROR_NEGATIVE_SEEK : FromErrno(errno);
    // The result is optional; offset 0 with FILE_CURRENT just asks for the position.
    if (newPosition != nullptr) *newPosition = position;
    return NO_ERROR;
}

// Cuts off the tail or extends the file with zero bytes; the file position does not move.
APIRET DosSetFileSize(HFILE file, std::int64_t size) {
    const int fd = DescriptorOf(file);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    if (size < 0) return ERROR_INVALID_PARAMETER;
    if (RetryOnInterrupt([&] { return ::ftruncate(fd, size); }) != 0) {
        // Negative sizes are gone by now, and ftruncate may report a descriptor without write
        // access as either EINVAL or EBADF.
        return errno == EINVAL || errno == EBADF ? ERROR_ACCESS_DENIED : FromErrno(errno);
    }
    return NO_ERROR;
}

APIRET DosResetBuffer(HFILE file) {
    const int fd = DescriptorOf(file);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    // fsync gives EINVAL for objects that cannot be synchronized, such as pipes; that counts as
    // success.
    if (RetryOnInterrupt([&] { return ::fsync(fd); }) != 0 && errno != EINVAL) return FromErrno(errno);
    return NO_ERROR;
}

// Unregisters before closing, because the system may hand the number out again at once; in the
// other order a new registration by another thread could be erased. Of two simultaneous closes,
// only one gets past UnregisterFile.
APIRET DosClose(HFILE file) {
    const int fd = DescriptorOf(file);
    // Only DosOpen's handles close; the standard streams are not the caller's to close.
    if (fd < 0 || !UnregisterFile(fd)) return ERROR_INVALID_HANDLE;
    // Linux releases the descriptor even when close reports EINTR, so it is never retried.
    ::close(fd);
    return NO_ERROR;
}

APIRET DosDelete(PCSZ name) {
    if (name == nullptr) return ERROR_INVALID_PARAMETER;
    // Removes the name only; handles already open on the file keep working until they are closed.
    if (::unlink(name) != 0) return FromPathErrno(errno, name);
    return NO_ERROR;
}

APIRET DosMove(PCSZ oldName, PCSZ newName) {
    if (oldName == nullptr || newName == nullptr) return ERROR_INVALID_PARAMETER;
    // RENAME_NOREPLACE lets the kernel refuse an existing newName in the same step as the rename.
    int rc = ::renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) {
        // File systems without RENAME_NOREPLACE.
        if (::access(newName, F_OK) == 0) return ERROR_ACCESS_DENIED;
        // Plain rename would replace an existing file, hence the existence check ahead of it.
        rc = ::rename(oldName, newName);
    }
    if (rc != 0) return FromPathErrno(errno, ::access(oldName, F_OK) == 0 ? newName : oldName);
    return NO_ERROR;
}

APIRET DosCreateDir(PCSZ name) {
    if (name == nullptr) return ERROR_INVALID_PARAMETER;
    // Creates just the last component, with 0777 reduced by the umask.
    if (::mkdir(name, 0777) != 0) return FromPathErrno(errno, name);
    return NO_ERROR;
}

APIRET DosDeleteDir(PCSZ name) {
    if (name == nullptr) return ERROR_INVALID_PARAMETER;
    // rmdir may report a directory with entries as EEXIST, which for other calls means a name
    // already taken, so it is translated before the general mapping.
    if (::rmdir(name) != 0) return errno == EEXIST ? ERROR_DIR_NOT_EMPTY : FromPathErrno(errno, name);
    return NO_ERROR;
}
