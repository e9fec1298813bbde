// Path information, full names and the current directory.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>

#include "os/errno_map.h"
#include "os/file_handles.h"
#include "os/file_status.h"
#include "pm/dos.h"

namespace pm::os {
namespace {

// Doubles the buffer from 256 to 512 and so on while getcwd reports ERANGE; on other failures
// errno is left for the caller.
bool CurrentDirectory(std::string& out) {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            out = buffer.data();
            return true;
        }
        if (errno != ERANGE) return false;
        buffer.resize(buffer.size() * 2);
    }
}

// The absolute form of path with "." and ".." resolved by name, as a user reads it.
bool FullName(const std::string& path, std::string& out) {
    // Works on the text alone: the path need not exist and symbolic links are not followed, so
    // "link/.." means the directory holding the link. From "/data/music", "../x" becomes
    // "/data/x".
    std::string absolute = path;
    if (path.empty() || path[0] != '/') {
        std::string current;
        if (!CurrentDirectory(current)) return false;
        absolute = current + "/" + path;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // A trailing slash puts start at size(), giving one last empty part, which is dropped; the
    // step past end then finishes the loop.
    while (start <= absolute.size()) {
        std::size_t end = absolute.find('/', start);
        if (end == std::string::npos) end = absolute.size();
        const std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove and stays there.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    out.clear();
    for (const auto& part : parts) {
        out += '/';
        out += part;
    }
    if (out.empty()) out.push_back('/');
    return true;
}

APIRET CopyText(const std::string& text, PVOID buffer, ULONG length) {
    // The terminating zero counts, so "/data" needs 6 bytes; a shorter buffer is left untouched.
    if (text.size() + 1 > length) return ERROR_BUFFER_OVERFLOW;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return NO_ERROR;
}

APIRET WriteStatus(const FILESTATUS3& status, PVOID buffer, ULONG length) {
    if (length < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
    std::memcpy(buffer, &status, sizeof status);
    return NO_ERROR;
}

// Returns a pointer into path, which must therefore outlive the result. For "/" that is the empty
// string.
const char* LastComponent(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    const std::size_t slash = path.rfind('/', end - 1);
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace
}  // namespace pm::os

using namespace pm::os;

APIRET DosQueryPathInfo(PCSZ path, ULONG infoLevel, PVOID buffer, ULONG length) {
    if (path == nullptr || buffer == nullptr) return ERROR_INVALID_PARAMETER;
    // Answered before any stat, so a full name can be had for a file that does not exist.
    if (infoLevel == FIL_QUERYFULLNAME) {
        std::string full;
        if (!FullName(path, full)) return FromErrno(errno);
        return CopyText(full, buffer, length);
    }
    if (infoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
    struct stat info {};
    bool writable = false;
    if (!StatEntry(AT_FDCWD, path, info, writable)) return FromPathErrno(errno, path);
    std::string full;
    // Resolving first lets the hidden rule see the real name: "." inside "/data/.cache" is judged
    // as ".cache". The name points into full, which is why full is declared outside this
    // expression.
    const char* name = FullName(path, full) ? LastComponent(full) : path;
    return WriteStatus(StatusFromStat(info, name, writable), buffer, length);
}

APIRET DosQueryFileInfo(HFILE file, ULONG infoLevel, PVOID buffer, ULONG length) {
    const int fd = DescriptorOf(file);
    if (fd < 0) return ERROR_INVALID_HANDLE;
    if (buffer == nullptr) return ERROR_INVALID_PARAMETER;
    if (infoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return FromErrno(errno);
    // The handle knows no name, so it is never hidden; write access is the handle's own.
    const int mode = ::fcntl(fd, F_GETFL);
    // The access mode is a field rather than a single bit, and O_RDONLY is zero, so it has to be
    // masked and compared.
    const bool writable = mode != -1 && (mode & O_ACCMODE) != O_RDONLY;
    return WriteStatus(StatusFromStat(info, "", writable), buffer, length);
}

APIRET DosQueryCurrentDir(PSZ buffer, ULONG* length) {
    // A null buffer is accepted with *length 0, which lets a caller ask for the size: the call
    // fails with ERROR_BUFFER_OVERFLOW and stores the bytes needed.
    if (length == nullptr || (buffer == nullptr && *length > 0)) return ERROR_INVALID_PARAMETER;
    std::string current;
    if (!CurrentDirectory(current)) return FromErrno(errno);
    if (current.size() + 1 > *length) {
        *length = static_cast<ULONG>(current.size() + 1);
        return ERROR_BUFFER_OVERFLOW;
    }
    return CopyText(current, buffer, *length);
}

APIRET DosSetCurrentDir(PCSZ dir) {
    if (dir == nullptr) return ERROR_INVALID_PARAMETER;
    // Changes the directory for the whole process, so relative names used by other threads shift
    // as well.
    if (::chdir(dir) != 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : FromErrno(errno);
    return NO_ERROR;
}
