// Directory search: DosFindFirst, DosFindNext, DosFindClose.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "os/errno_map.h"
#include "os/file_status.h"
#include "os/mask.h"
#include "pm/dos.h"

namespace pm::os {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirStream = std::unique_ptr<DIR, DirCloser>;

// One open search: the directory stream and what the caller asked for.
struct Search {
    // Held while entries are read, because calls on the same handle share the stream's position.
    std::mutex lock;
    DirStream stream;
    std::string mask;
    ULONG attribute = 0;
    // Set by OpenSearch; FillEntries then leaves out "." and "..".
    bool isRoot = false;
};

// Maps handles to searches. lock_ guards only the map, while reading runs under the search's own
// lock, so a slow directory does not hold up other handles. Shared ownership lets a search that is
// being read outlive Remove or Replace; its stream closes with the last reference.
class SearchTable {
public:
    static SearchTable& Instance() {
        static SearchTable table;
        return table;
    }
    HDIR Add(std::shared_ptr<Search> search) {
        std::lock_guard guard(lock_);
        // Numbers count up from 16 and are not given out again after Remove, so a closed handle
        // does not come to mean a later search.
        const HDIR handle = next_++;
        searches_.emplace(handle, std::move(search));
        return handle;
    }
    void Replace(HDIR handle, std::shared_ptr<Search> search) {
        std::lock_guard guard(lock_);
        searches_[handle] = std::move(search);
    }
    std::shared_ptr<Search> Find(HDIR handle) {
        std::lock_guard guard(lock_);
        const auto it = searches_.find(handle);
        return it == searches_.end() ? nullptr : it->second;
    }
    bool Remove(HDIR handle) {
        std::lock_guard guard(lock_);
        return searches_.erase(handle) == 1;
    }

private:
    std::mutex lock_;
    std::map<HDIR, std::shared_ptr<Search>> searches_;
    HDIR next_ = 16;  // far from 0 and HDIR_CREATE
};

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The special kinds an entry has must all have been asked for.
bool Wanted(ULONG entryAttributes, ULONG asked) {
    constexpr ULONG kSpecial = FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM;
    // Keeps the special bits nobody asked for: a hidden directory with only FILE_DIRECTORY asked
    // leaves FILE_HIDDEN, so it is refused. Read-only and archived play no part.
    return (entryAttributes & kSpecial & ~asked) == 0;
}

// Fills up to *count entries into buffer; ERROR_NO_MORE_FILES when none was left.
APIRET FillEntries(Search& search, PVOID buffer, ULONG length, ULONG* count) {
    if (count == nullptr || *count == 0 || buffer == nullptr) return ERROR_INVALID_PARAMETER;
    // Records have a fixed size, so the division gives the number that fit, and a buffer too small
    // for one is an error.
    const ULONG room = length / sizeof(FILEFINDBUF3);
    if (room == 0) return ERROR_BUFFER_OVERFLOW;
    const ULONG wanted = *count < room ? *count : room;
    auto* bytes = static_cast<char*>(buffer);
    ULONG found = 0;
    std::lock_guard guard(search.lock);
    // The limit is tested before the next readdir, so an entry beyond it stays in the stream for
    // DosFindNext.
    while (found < wanted) {
        // readdir returns null both at the end and on failure; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(search.stream.get());
        if (entry == nullptr) {
            // An error after some entries were found is not reported; those entries are delivered
            // as a success.
            if (errno != 0 && found == 0) return FromErrno(errno);
            break;
        }
        if (IsDotEntry(entry->d_name) && search.isRoot) continue;
        if (!MaskMatches(search.mask, entry->d_name)) continue;
        struct stat info {};
        bool writable = false;
        // The name is resolved against the open directory itself, so a change of the current
        // directory between calls does no harm.
        if (!StatEntry(::dirfd(search.stream.get()), entry->d_name, info, writable)) continue;  // vanished meanwhile
        const FILESTATUS3 status = StatusFromStat(info, entry->d_name, writable);
        if (!Wanted(status.attrFile, search.attribute)) continue;

        FILEFINDBUF3 record;
        record.fdateCreation = status.fdateCreation;
        record.ftimeCreation = status.ftimeCreation;
        record.fdateLastAccess = status.fdateLastAccess;
        record.ftimeLastAccess = status.ftimeLastAccess;
        record.fdateLastWrite = status.fdateLastWrite;
        record.ftimeLastWrite = status.ftimeLastWrite;
        record.cbFile = status.cbFile;
        record.cbFileAlloc = status.cbFileAlloc;
        record.attrFile = status.attrFile;
        const std::size_t nameLength = std::strlen(entry->d_name);  // at most 255 on Linux
        record.cchName = static_cast<BYTE>(nameLength);
        // The extra byte copies the terminating zero.
        std::memcpy(record.achName, entry->d_name, nameLength + 1);
        // The link is written only once a successor exists, so the last record gets none. Copying
        // bytewise asks no alignment of the caller's buffer.
        if (found > 0) {
            // Link the previous record to this one.
            const ULONG offset = sizeof(FILEFINDBUF3);
            std::memcpy(bytes + (found - 1) * sizeof(FILEFINDBUF3) + offsetof(FILEFINDBUF3, oNextEntryOffset), &offset,
                        sizeof offset);
        }
        std::memcpy(bytes + found * sizeof(FILEFINDBUF3), &record, sizeof record);
        ++found;
    }
    *count = found;
    return found == 0 ? ERROR_NO_MORE_FILES : NO_ERROR;
}

APIRET OpenSearch(PCSZ fileSpec, ULONG attribute, std::shared_ptr<Search>& out) {
    const std::string pattern(fileSpec);
    const auto slash = pattern.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".")
                                  : slash == 0                ? std::string("/")
                                                              : pattern.substr(0, slash);
    auto search = std::make_shared<Search>();
    search->mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    search->attribute = attribute;
    search->stream.reset(::opendir(directory.c_str()));
    if (!search->stream) return errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : FromErrno(errno);
    struct stat here {};
    struct stat root {};
    // Device and inode together identify a directory, so other spellings of the root, such as
    // "/usr/..", are recognized too.
    search->isRoot = ::fstat(::dirfd(search->stream.get()), &here) == 0 && ::stat("/", &root) == 0 &&
                     here.st_dev == root.st_dev && here.st_ino == root.st_ino;
    out = std::move(search);
    return NO_ERROR;
}

}  // namespace
}  // namespace pm::os

using namespace pm::os;

APIRET DosFindFirst(PCSZ fileSpec, HDIR* dir, ULONG attribute, PVOID buffer, ULONG length, ULONG* searchCount,
                    ULONG infoLevel) {
    if (fileSpec == nullptr || dir == nullptr) return ERROR_INVALID_PARAMETER;
    if (infoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
    auto& table = SearchTable::Instance();
    // A handle still open is reused for the new search, as callers of the classic API expect.
    const bool reuse = *dir != HDIR_CREATE;
    if (reuse && table.Find(*dir) == nullptr) return ERROR_INVALID_HANDLE;
    std::shared_ptr<Search> search;
    // If the directory cannot be opened, a reused handle keeps its old search.
    if (const APIRET rc = OpenSearch(fileSpec, attribute, search); rc != NO_ERROR) return rc;
    // The first batch is read before the search enters the table, so a failed call hands out no
    // new handle.
    const APIRET rc = FillEntries(*search, buffer, length, searchCount);
    if (rc != NO_ERROR) {
        // A failed first batch, even one that merely found nothing, also ends the reused handle.
        if (reuse) table.Remove(*dir);
        return rc;
    }
    if (reuse) {
        table.Replace(*dir, std::move(search));
    } else {
        *dir = table.Add(std::move(search));
    }
    return NO_ERROR;
}

APIRET DosFindNext(HDIR dir, PVOID buffer, ULONG length, ULONG* searchCount) {
    // This reference keeps the stream open if another thread closes the handle during the read.
    const auto search = SearchTable::Instance().Find(dir);
    if (search == nullptr) return ERROR_INVALID_HANDLE;
    return FillEntries(*search, buffer, length, searchCount);
}

APIRET DosFindClose(HDIR dir) {
    return SearchTable::Instance().Remove(dir) ? NO_ERROR : ERROR_INVALID_HANDLE;
}
