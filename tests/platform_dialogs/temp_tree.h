// A folder tree under the system's temporary folder for the file dialog tests, removed again.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <unistd.h>

namespace pm::test {

// Owns one folder for as long as the object lives; whatever is put below it goes too.
class TempTree {
public:
    TempTree() {
        // The process id keeps test programs running at the same time apart, the counter the trees
        // within one program.
        root_ = std::filesystem::temp_directory_path() / ("zephtun-filedlg-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(counter_++));
        std::filesystem::create_directories(root_);
    }
    ~TempTree() {
        // With an error code remove_all reports failure without throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the same folder a second time, or too early.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Files and folders (names ending in "/") below the root.
    void Make(std::initializer_list<std::string> paths) const {
        for (const std::string& path : paths) {
            const std::filesystem::path full = root_ / path;
            if (path.ends_with('/')) {
                std::filesystem::create_directories(full);
            } else {
                // Lets "a/b.mp3" be made without listing "a/" first.
                std::filesystem::create_directories(full.parent_path());
                std::ofstream(full) << "x";
            }
        }
    }
    std::string Path(const std::string& relative = "") const {
        // Joining an empty path would add a trailing slash to the root.
        return relative.empty() ? root_.string() : (root_ / relative).string();
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace pm::test
