// Folder scans: every file below a folder in scan order, with hidden names, masks, symbolic
// link loops and folders that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playlist/add_worker.h"
#include "playlist/scan_folder.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FolderScan : public ::testing::Test {
protected:
    void Touch(const std::string& name) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "x";
    }

    // The files found, by their real paths relative to the root, sorted: the order within a
    // folder is the file system's, and so is which of two ways to a folder is taken first.
    std::vector<std::string> Found(const FileList& names) const {
        std::vector<std::string> found;
        const std::string prefix = root.string() + "/";
        for (const HeapText& name : names) {
            EXPECT_TRUE(name.View().starts_with(prefix)) << name.View();
            found.push_back(fs::relative(fs::canonical(std::string(name.View())), fs::canonical(root)).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    testhost::TempFolder folder;
    const fs::path root = folder.Path() / "music";
};

TEST_F(FolderScan, FindsEveryVisibleFileBelowAFolderOnce) {
    for (const char* name : {"a.mp3", "notes.txt", "list.mpl", "Rock/b.mp3", "Rock/Live/c.MP3", ".hidden.mp3",
                             ".cache/d.mp3", "Rock/.e.mp3"})
        Touch(name);
    fs::create_directory_symlink("..", root / "Rock" / "loop");           // back up: a loop
    fs::create_directory_symlink(root / "Rock" / "Live", root / "again");  // a folder seen twice
    fs::create_directory_symlink(root / "gone", root / "dangling");        // nothing behind it
    fs::create_directories(root / "empty");
    const std::vector<std::string> everything = {"Rock/Live/c.MP3", "Rock/b.mp3", "a.mp3", "list.mpl", "notes.txt"};
    const std::string folderName = root.string();
    EXPECT_EQ(Found(NamesInFolder(folderName)), everything);
    EXPECT_EQ(Found(NamesInFolder(folderName + "/")), everything);
    EXPECT_EQ(Found(NamesInFolder(folderName + "/*.MP3")), std::vector<std::string>{"Rock/Live/c.MP3"});
    EXPECT_EQ(Found(NamesInFolder(folderName + "/*.mp3")), (std::vector<std::string>{"Rock/b.mp3", "a.mp3"}));
    EXPECT_TRUE(NamesInFolder((root / "missing").string()).empty());
}

TEST_F(FolderScan, ASubfolderStandsWhereItStandsInItsParent) {
    Touch("sub/inner.mp3");
    ScanNode scan;
    ScanFolder(root.string(), "*", true, scan);
    EXPECT_EQ(scan.Directory.View(), root.string() + "/");
    ASSERT_EQ(scan.Entries.size(), 1u);
    ASSERT_NE(scan.Entries[0].Children, nullptr);
    FileList names;
    names.push_back(HeapText::Copy("/before.mp3"));
    FlattenScan(scan, names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].View(), (root / "sub" / "inner.mp3").string());
    ScanNode flat;
    ScanFolder(root.string(), "*", false, flat);
    EXPECT_TRUE(flat.Entries.empty()) << "without recursion a subfolder is not entered";
}

}  // namespace
