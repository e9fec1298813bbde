/*
 * Checks what the Dos calls report about paths, open files and the current directory.
 * DosQueryPathInfo is tried at two levels, one that looks at the file and one that only builds a
 * full name. Tests that change the current directory, which the whole process shares, hold a
 * CurrentDirGuard. They declare it after the TempDir, so that it is destroyed first and the
 * process has left the directory before it is removed.
 */
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "pm/dos.h"
#include "temp_dir.h"

namespace {

// Restores the current directory after a test that changes it.
class CurrentDirGuard {
public:
    CurrentDirGuard() {
        char buffer[CCHMAXPATH];
        ULONG length = sizeof buffer;
        if (DosQueryCurrentDir(buffer, &length) == NO_ERROR) saved_ = buffer;
    }
    ~CurrentDirGuard() { DosSetCurrentDir(saved_.c_str()); }

private:
    // Stays in place when the constructor cannot query the directory, so the destructor always has
    // somewhere to go.
    std::string saved_ = "/";
};

TEST(DosQueryPathInfo, StandardInformation) {
    TempDir dir;
    dir.Write("song.mp3", "0123456789");
    dir.Write("folder/inner.txt", "x");
    FILESTATUS3 status;
    ASSERT_EQ(DosQueryPathInfo((dir / "song.mp3").c_str(), FIL_STANDARD, &status, sizeof status), NO_ERROR);
    EXPECT_EQ(status.cbFile, 10u);
    EXPECT_EQ(status.attrFile, FILE_ARCHIVED);
    // A trailing slash is fine on a folder. On a file, as in "song.mp3/" below, it asks for a
    // folder that is not there and gives ERROR_PATH_NOT_FOUND.
    ASSERT_EQ(DosQueryPathInfo((dir / "folder/").c_str(), FIL_STANDARD, &status, sizeof status), NO_ERROR);
    EXPECT_EQ(status.attrFile, FILE_DIRECTORY);

    EXPECT_EQ(DosQueryPathInfo((dir / "missing.mp3").c_str(), FIL_STANDARD, &status, sizeof status), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosQueryPathInfo((dir / "missing/x.mp3").c_str(), FIL_STANDARD, &status, sizeof status),
              ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosQueryPathInfo((dir / "song.mp3/").c_str(), FIL_STANDARD, &status, sizeof status), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosQueryPathInfo("", FIL_STANDARD, &status, sizeof status), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosQueryPathInfo((dir / "song.mp3").c_str(), FIL_STANDARD, &status, 8), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosQueryPathInfo((dir / "song.mp3").c_str(), 99, &status, sizeof status), ERROR_INVALID_LEVEL);
}

TEST(DosQueryPathInfo, FullNames) {
    TempDir dir;
    CurrentDirGuard restore;
    // Relative names in the table are completed from this directory.
    ASSERT_EQ(DosSetCurrentDir(dir.Path().c_str()), NO_ERROR);
    struct Case {
        std::string path;
        std::string expected;
    };
    // The names are worked out from the text alone; "a/c.mp3" is never created. In "/x/../..//y/"
    // the first ".." cancels "x", the second stays at the root, and the doubled and final slashes
    // drop out, which leaves "/y". An empty name stands for the current directory here, whereas
    // FIL_STANDARD calls it a missing file.
    const Case cases[] = {
        {"a/./b/../c.mp3", dir / "a/c.mp3"},
        {"", dir.Path()},
        {"/x/../..//y/", "/y"},
        {"/..", "/"},
        {"..", std::filesystem::path(dir.Path()).parent_path().string()},
    };
    for (const auto& c : cases) {
        char buffer[CCHMAXPATH];
        ASSERT_EQ(DosQueryPathInfo(c.path.c_str(), FIL_QUERYFULLNAME, buffer, sizeof buffer), NO_ERROR) << c.path;
        EXPECT_EQ(std::string(buffer), c.expected) << c.path;
    }
    // Enough for "abc" and its terminator, but the full name has the directory in front.
    char tiny[4];
    EXPECT_EQ(DosQueryPathInfo("abc", FIL_QUERYFULLNAME, tiny, sizeof tiny), ERROR_BUFFER_OVERFLOW);
}

TEST(DosCurrentDir, SetAndQuery) {
    TempDir dir;
    CurrentDirGuard restore;
    ASSERT_EQ(DosSetCurrentDir(dir.Path().c_str()), NO_ERROR);
    char buffer[CCHMAXPATH];
    ULONG length = sizeof buffer;
    ASSERT_EQ(DosQueryCurrentDir(buffer, &length), NO_ERROR);
    EXPECT_EQ(std::string(buffer), dir.Path());

    char small[2];
    // Holds the buffer size on the way in. On overflow it returns the size needed, with one byte
    // more than the path for the terminator.
    length = sizeof small;
    EXPECT_EQ(DosQueryCurrentDir(small, &length), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(length, dir.Path().size() + 1) << "the size needed is reported";

    EXPECT_EQ(DosSetCurrentDir((dir / "missing").c_str()), ERROR_PATH_NOT_FOUND);
    dir.Write("file", "x");
    EXPECT_EQ(DosSetCurrentDir((dir / "file").c_str()), ERROR_PATH_NOT_FOUND);
}

TEST(DosQueryFileInfo, FollowsTheOpenFile) {
    TempDir dir;
    HFILE file = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen((dir / "f").c_str(), &file, &action, OPEN_ACTION_CREATE_IF_NEW,
                      OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE),
              NO_ERROR);
    ULONG written = 0;
    DosWrite(file, "abc", 3, &written);
    FILESTATUS3 status;
    // The file is open for writing only and not yet closed: the query needs no read access and
    // already sees the three bytes.
    ASSERT_EQ(DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status), NO_ERROR);
    EXPECT_EQ(status.cbFile, 3u);
    EXPECT_EQ(status.attrFile, FILE_ARCHIVED);
    DosClose(file);
    EXPECT_EQ(DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status), ERROR_INVALID_HANDLE);
}

}  // namespace
