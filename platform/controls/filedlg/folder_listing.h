// What the file dialog shows of a folder: its visible sub-folders and the files that match.
#pragma once

#include <string>
#include <vector>

namespace pm::ctl {

struct FolderListing {
    std::vector<std::string> folders;   // names, sorted ignoring letter case
    std::vector<std::string> files;
};

// Names beginning with "." are left out; a folder that cannot be read lists nothing.
FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& masks);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);   // exists and is no folder

}  // namespace pm::ctl
