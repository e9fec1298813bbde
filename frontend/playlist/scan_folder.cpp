/*
 * Builds a tree of a folder's entries and turns it into a flat list of paths. ScanFolder gives the
 * path the trailing separator the recursion relies on, and hands ScanInto one set of visited
 * folders for the whole walk. Each node stores its folder's path once, and FlattenScan later puts
 * it before the names.
 */
#include "playlist/scan_folder.h"

#include <sys/stat.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "pm/dos.h"

namespace {

// The folders entered so far, by device and inode.
using VisitedFolders = std::set<std::pair<unsigned long long, unsigned long long>>;

bool EndsWithSeparator(std::string_view path) { return path.ends_with('/') || path.ends_with('\\'); }

// Marks the folder as entered; false when it was entered before (or cannot be looked at).
bool EnterOnce(const std::string& directory, VisitedFolders& visited) {
    struct stat info {};
    // An empty path stands for the current folder, which stat knows only as ".".
    if (::stat(directory.empty() ? "." : directory.c_str(), &info) != 0) return false;
    return visited.emplace(info.st_dev, info.st_ino).second;
}

bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }

void ScanInto(const std::string& directory, const ShortText& mask, bool recurse, ScanNode& node,
              VisitedFolders& visited) {
    node.Directory = HeapText::Copy(directory);
    node.Entries.clear();
    if (!EnterOnce(directory, visited)) return;
    // Every folder and file is searched; the mask is applied to the files afterwards.
    const std::string pattern = directory + "*";
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    // DosFindNext overwrites count with the number of entries it found, so it is set back to 1
    // before each call.
    for (APIRET rc = DosFindFirst(pattern.c_str(), &search, FILE_DIRECTORY, &found, sizeof found, &count, FIL_STANDARD);
         rc == NO_ERROR; count = 1, rc = DosFindNext(search, &found, sizeof found, &count)) {
        const std::string_view name(found.achName, found.cchName);
        if (IsDotEntry(name)) continue;
        ScanEntry entry;
        if (found.attrFile & FILE_DIRECTORY) {
            if (!recurse) continue;
            entry.Children = std::make_unique<ScanNode>();
            // A folder already visited still gets its entry here, with a node that has no entries.
            ScanInto(directory + std::string(name) + "/", mask, recurse, *entry.Children, visited);
        } else if (!MaskMatch(ShortText(name), mask)) {
            continue;
        }
        entry.Name = HeapText::Copy(name);
        entry.Attributes = found.attrFile;
        node.Entries.push_back(std::move(entry));
    }
    // The value is still HDIR_CREATE when the first search gave no handle; then there is nothing
    // to close.
    if (search != HDIR_CREATE) DosFindClose(search);
}

}  // namespace

void ScanFolder(TextRef folder, const ShortText& mask, bool recurse, ScanNode& node) {
    std::string directory(folder.View());
    // "/music" becomes "/music/", so adding "*" or "live/" gives a path inside it; an empty path
    // stays empty.
    if (!directory.empty() && !EndsWithSeparator(directory)) directory += '/';
    VisitedFolders visited;
    ScanInto(directory, mask, recurse, node, visited);
}

void FlattenScan(const ScanNode& scan, FileList& list) {
    for (const ScanEntry& entry : scan.Entries) {
        if (entry.Children) {
            FlattenScan(*entry.Children, list);
        } else if (!(entry.Attributes & FILE_DIRECTORY)) {
            list.push_back(TextJoin({scan.Directory, entry.Name}));
        }
    }
}
