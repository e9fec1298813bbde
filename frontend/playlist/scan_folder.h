// Scanning a folder for the names it holds, subfolders included, and flattening the scan into
// a list of files.
#pragma once

#include <memory>
#include <vector>

#include "playlist/file_list.h"
#include "pm/types.h"
#include "text/text.h"

struct ScanNode;

// One entry of a scanned folder; a subfolder carries its own scan.
struct ScanEntry {
    HeapText Name;
    ULONG Attributes = 0;
    std::unique_ptr<ScanNode> Children;
};

// A folder's entries in the order the file system gave them.
struct ScanNode {
    HeapText Directory;  // the folder's path with a trailing separator (empty for the current one)
    std::vector<ScanEntry> Entries;
};

// Scans the folder into node: its subfolders (when recurse is set) and the files whose names
// match the mask (case-sensitive; "*" takes every file). Names beginning with "." are hidden
// and skipped; a folder that cannot be read yields nothing. A folder reached again through a
// symbolic link (the same device and inode) is not entered twice, so a link loop ends.
void ScanFolder(TextRef folder, const ShortText& mask, bool recurse, ScanNode& node);

// Appends the files of the scan to list, depth first: a subfolder's files stand where the
// subfolder stands in its parent's order.
void FlattenScan(const ScanNode& scan, FileList& list);
