/*
 * Reads one folder with the Dos find calls and sorts what it finds into sub-folder names and file
 * names. ListFolder fetches the entries in batches, applies the masks to files but not to folders,
 * and orders both lists with Before once the search has ended. IsFolder and IsFile share one
 * attribute query, and both answer false for a path that cannot be queried.
 */
#include "folder_listing.h"

#include <algorithm>
#include <vector>

#include "file_pattern.h"
#include "pm/dos.h"
#include "utf8.h"

namespace pm::ctl {
namespace {

constexpr ULONG kBatch = 64;

// Names that differ only in case fall back to a byte comparison, so their order is fixed: "README"
// comes before "readme".
bool Before(const std::string& a, const std::string& b) {
    const int folded = CompareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

ULONG AttributesOf(const std::string& path) {
    FILESTATUS3 status;
    // The failure value has all bits set, FILE_DIRECTORY among them, so callers must compare with
    // it before testing a single bit.
    if (DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status) != NO_ERROR) return ~ULONG{0};
    return status.attrFile;
}

}  // namespace

FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& masks) {
    FolderListing listing;
    std::vector<FILEFINDBUF3> buffer(kBatch);
    HDIR dir = HDIR_CREATE;
    ULONG count = kBatch;
    const auto bytes = static_cast<ULONG>(buffer.size() * sizeof(FILEFINDBUF3));
    APIRET rc = DosFindFirst(JoinPath(folder, "*").c_str(), &dir, FILE_DIRECTORY, buffer.data(), bytes, &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
        for (ULONG i = 0; i < count; ++i) {
            const FILEFINDBUF3& entry = buffer[i];
            const std::string name(entry.achName, entry.cchName);
            if (entry.attrFile & FILE_DIRECTORY) {
                if (name != "." && name != "..") listing.folders.push_back(name);
            } else if (MatchesAny(masks, name)) {
                listing.files.push_back(name);
            }
        }
        // The call uses count both ways: capacity going in, entries found coming out. Without the
        // reset a short batch would shrink the next one.
        count = kBatch;
        rc = DosFindNext(dir, buffer.data(), bytes, &count);
    }
    if (dir != HDIR_CREATE) DosFindClose(dir);
    std::sort(listing.folders.begin(), listing.folders.end(), Before);
    std::sort(listing.files.begin(), listing.files.end(), Before);
    return listing;
}

bool IsFolder(const std::string& path) {
    const ULONG attributes = AttributesOf(path);
    return attributes != ~ULONG{0} && (attributes & FILE_DIRECTORY);
}

bool IsFile(const std::string& path) {
    const ULONG attributes = AttributesOf(path);
    return attributes != ~ULONG{0} && !(attributes & FILE_DIRECTORY);
}

}  // namespace pm::ctl
