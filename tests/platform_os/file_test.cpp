/*
 * Runs the Dos file calls of pm/dos.h against real files: open, read, write, seek, resize, share,
 * delete, move and folder handling. Each test works in its own TempDir, so no test meets another's
 * files. The usual path is to prepare files, make the call, compare its return code and then look
 * at the disk through the standard library, so that a wrong effect shows even when the code is
 * right. Checks that need a second process or other user rights go through InChild, which hands
 * its result back as an exit code.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pm/dos.h"
#include "temp_dir.h"

namespace {

// Keeps the content of an existing file and makes a missing one empty, as the two "open or create"
// rows of the table test expect.
constexpr ULONG kOpenOrCreate = OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW;
constexpr ULONG kReadWriteDenyNone = OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE;

// Reads through ifstream and not DosRead, so the content checks do not lean on the calls under
// test. A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Runs body in a child process and returns its exit code (or 255 when it died otherwise).
template <typename Body>
int InChild(Body body) {
    // The child starts with copies of the parent's memory and open descriptors, so body can use
    // the test's locals by reference, but what it changes there stays in the child. Only the exit
    // code comes back.
    const pid_t child = ::fork();
    // _exit ends the child on the spot. If it went on, it would run the rest of the test a second
    // time and remove the TempDir that the parent still uses. It also leaves output buffers copied
    // from the parent unflushed.
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status carries only the low 8 bits, so body has to return 0 to 255, and 255 itself
    // cannot be told from a child killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// One row of the table test: the state of f.txt before DosOpen, the action flags, and what must be
// true afterwards.
struct OpenCase {
    const char* label;
    // When true, f.txt holds "old" before the call; when false, it does not exist.
    bool exists;
    ULONG flags;
    APIRET rc;
    // Compared only when rc is NO_ERROR; the 0 in the failing rows is a filler.
    ULONG action;
    const char* contentAfter;  // null: the file must not exist afterwards
};

TEST(DosOpen, ActionsOnExistingAndMissingFiles) {
    // Each row joins one choice for an existing file with one for a missing file. A refused open
    // must leave the disk as it was: "create new, existing" still finds "old", and "open missing"
    // leaves no file behind. Failing either way could never open anything, so it counts as a bad
    // parameter and not as a failed open.
    const OpenCase cases[] = {
        {"open existing", true, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, NO_ERROR, FILE_EXISTED, "old"},
        {"open missing", false, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, ERROR_OPEN_FAILED, 0, nullptr},
        {"open or create, existing", true, kOpenOrCreate, NO_ERROR, FILE_EXISTED, "old"},
        {"open or create, missing", false, kOpenOrCreate, NO_ERROR, FILE_CREATED, ""},
        {"replace existing", true, OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, NO_ERROR, FILE_TRUNCATED, ""},
        {"replace missing", false, OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, NO_ERROR, FILE_CREATED, ""},
        {"replace only existing, missing", false, OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, ERROR_OPEN_FAILED, 0, nullptr},
        {"create new, existing", true, OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, ERROR_OPEN_FAILED, 0, "old"},
        {"create new, missing", false, OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, NO_ERROR, FILE_CREATED, ""},
        {"fail either way", true, OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, ERROR_INVALID_PARAMETER, 0, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new directory per row, since a file created by one row would turn the next "missing"
        // row into an "existing" one.
        TempDir dir;
        const std::string name = dir / "f.txt";
        if (c.exists) dir.Write("f.txt", "old");
        HFILE file = 0;
        ULONG action = 0;
        EXPECT_EQ(DosOpen(name.c_str(), &file, &action, c.flags, kReadWriteDenyNone), c.rc);
        if (c.rc == NO_ERROR) {
            EXPECT_EQ(action, c.action);
            EXPECT_EQ(DosClose(file), NO_ERROR);
        }
        // Checked for failed opens too, because a refused call must not create or empty the file.
        if (c.contentAfter == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(name));
        } else {
            EXPECT_EQ(Slurp(name), c.contentAfter);
        }
    }
}

// One handle goes through the whole sequence, and each step relies on the file position or size
// left by the step before, so steps cannot be reordered freely.
TEST(DosOpen, ReadWriteSeekAndSize) {
    TempDir dir;
    const std::string name = dir / "data.bin";
    HFILE file = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(name.c_str(), &file, &action, kOpenOrCreate, kReadWriteDenyNone), NO_ERROR);

    ULONG written = 0;
    ASSERT_EQ(DosWrite(file, "0123456789", 10, &written), NO_ERROR);
    EXPECT_EQ(written, 10u);
    std::int64_t position = -1;
    // The file is 10 bytes long, so 4 back from the end is position 6, and the read that follows
    // must give "6789".
    ASSERT_EQ(DosSetFilePtr(file, -4, FILE_END, &position), NO_ERROR);
    EXPECT_EQ(position, 6);
    char buffer[16] = {};
    ULONG got = 0;
    // Asks for 16 bytes where 4 are left: a short read is a success, and got tells how many bytes
    // of the buffer count.
    ASSERT_EQ(DosRead(file, buffer, sizeof buffer, &got), NO_ERROR);
    EXPECT_EQ(std::string(buffer, got), "6789");
    ASSERT_EQ(DosRead(file, buffer, sizeof buffer, &got), NO_ERROR);
    EXPECT_EQ(got, 0u) << "reading at the end gives nothing";

    // The null pointer shows that the new position need not be asked for. From 2, moving 3 further
    // gives the 5 checked below.
    ASSERT_EQ(DosSetFilePtr(file, 2, FILE_BEGIN, nullptr), NO_ERROR);
    ASSERT_EQ(DosSetFilePtr(file, 3, FILE_CURRENT, &position), NO_ERROR);
    EXPECT_EQ(position, 5);
    // 5 - 6 would be -1, before the start of the file.
    EXPECT_EQ(DosSetFilePtr(file, -6, FILE_CURRENT, &position), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(DosSetFilePtr(file, 0, 7, &position), ERROR_INVALID_PARAMETER);

    // Cuts the ten bytes down to "012". The refused size of -1 must change nothing, which the
    // content check after closing confirms.
    ASSERT_EQ(DosSetFileSize(file, 3), NO_ERROR);
    EXPECT_EQ(DosSetFileSize(file, -1), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(DosResetBuffer(file), NO_ERROR);
    ASSERT_EQ(DosClose(file), NO_ERROR);
    EXPECT_EQ(Slurp(name), "012");

    // The variable still holds the old number, but closing has ended its meaning: reading with it
    // and closing it again both fail, like a number that was never handed out.
    EXPECT_EQ(DosRead(file, buffer, 1, &got), ERROR_INVALID_HANDLE) << "a closed handle is refused";
    EXPECT_EQ(DosClose(file), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosWrite(HFILE{12345}, "x", 1, &written), ERROR_INVALID_HANDLE);
}

// Replacing empties the file, which needs write access, so together with read-only access it is
// refused as a bad parameter. Writing and resizing through a read-only handle are refused later,
// at the call itself. The content must still be "abc" after all of them.
TEST(DosOpen, ReadOnlyAccessCannotWriteOrReplace) {
    TempDir dir;
    const std::string name = dir.Write("r.txt", "abc");
    HFILE file = 0;
    ULONG action = 0;
    EXPECT_EQ(DosOpen(name.c_str(), &file, &action, OPEN_ACTION_REPLACE_IF_EXISTS,
                      OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE),
              ERROR_INVALID_PARAMETER);
    ASSERT_EQ(DosOpen(name.c_str(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE),
              NO_ERROR);
    ULONG written = 0;
    EXPECT_EQ(DosWrite(file, "x", 1, &written), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosSetFileSize(file, 0), ERROR_ACCESS_DENIED);
    DosClose(file);
    EXPECT_EQ(Slurp(name), "abc");
}

TEST(DosOpen, CreatedFilesFollowTheUmask) {
    TempDir dir;
    // The umask belongs to the whole process. The return code is therefore kept and checked only
    // after the old mask is back, since a failing ASSERT leaves the test at once and would pass
    // 027 on to later tests.
    const mode_t previous = ::umask(027);
    HFILE file = 0;
    ULONG action = 0;
    const std::string name = dir / "new.txt";
    const APIRET rc = DosOpen(name.c_str(), &file, &action, kOpenOrCreate, kReadWriteDenyNone);
    ::umask(previous);
    ASSERT_EQ(rc, NO_ERROR);
    DosClose(file);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    // 0666 without the bits of 027 is 0640: the owner reads and writes, the group reads, others
    // get nothing.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Both handles belong to the same process, so the sharing rules must hold between two opens of one
// program and not just between programs.
TEST(DosOpen, ShareDenyLocksBetweenHandles) {
    TempDir dir;
    const std::string name = dir.Write("song.mp3", "audio");
    HFILE first = 0;
    HFILE second = 0;
    ULONG action = 0;
    constexpr ULONG kOpen = OPEN_ACTION_OPEN_IF_EXISTS;
    ASSERT_EQ(DosOpen(name.c_str(), &first, &action, kOpen, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE), NO_ERROR);

    // The second handle wants to write, which the first one denies, although both ask for the very
    // same mode.
    EXPECT_EQ(DosOpen(name.c_str(), &second, &action, kOpen, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE),
              ERROR_SHARING_VIOLATION);
    // Replacing is the risky case: the refusal has to come before the file is emptied, or the
    // first handle would lose its data although the call failed.
    EXPECT_EQ(DosOpen(name.c_str(), &second, &action, OPEN_ACTION_REPLACE_IF_EXISTS,
                      OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYREADWRITE),
              ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Slurp(name), "audio") << "a refused replace must not truncate the file in use";

    // Readers that deny nothing are not held up.
    ASSERT_EQ(DosOpen(name.c_str(), &second, &action, kOpen, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE), NO_ERROR);
    DosClose(second);

    // Closing the first handle ends its denial, so even an open that denies both reading and
    // writing now succeeds.
    ASSERT_EQ(DosClose(first), NO_ERROR);
    ASSERT_EQ(DosOpen(name.c_str(), &second, &action, kOpen, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYREADWRITE), NO_ERROR);
    DosClose(second);
}

TEST(DosOpen, ShareDenyLocksAcrossProcesses) {
    TempDir dir;
    const std::string name = dir.Write("song.mp3", "audio");
    constexpr ULONG kDenyWrite = OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE;
    // Leaves its handle open on success; the end of the child process closes it. The return code
    // travels as the exit code, so it has to fit into 8 bits to be compared.
    const auto openInChild = [&] {
        HFILE file = 0;
        ULONG action = 0;
        return static_cast<int>(DosOpen(name.c_str(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS, kDenyWrite));
    };
    HFILE held = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(name.c_str(), &held, &action, OPEN_ACTION_OPEN_IF_EXISTS, kDenyWrite), NO_ERROR);
    // Tried twice with the same mode: refused while the parent holds the file, accepted once it is
    // closed. The second run shows that the first refusal came from the held handle and not from
    // the mode.
    EXPECT_EQ(InChild(openInChild), static_cast<int>(ERROR_SHARING_VIOLATION));
    DosClose(held);
    EXPECT_EQ(InChild(openInChild), static_cast<int>(NO_ERROR));
}

TEST(DosOpen, ReadOnlyFileRefusesWriteAccess) {
    TempDir dir;
    // The file becomes read-only for everyone. The directory is opened to others because mkdtemp
    // creates it for its owner alone, and the unprivileged child could not even reach the file.
    const std::string name = dir.Write("locked.txt", "keep");
    ::chmod(name.c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0755);
    // Root writes anything, so the check runs as an unprivileged user when the test is root.
    const int result = InChild([&] {
        // The group goes first: once the user id is dropped, the process has no right left to
        // change its group. It happens in the child because the change cannot be undone, and the
        // parent still needs its rights to clean up.
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
            return 100;
        }
        HFILE file = 0;
        ULONG action = 0;
        // The exit code names the step that went wrong: 100 for dropping the rights, 1 when write
        // access was not refused as expected, 2 when reading failed, 255 when the child died.
        if (DosOpen(name.c_str(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE) !=
            ERROR_ACCESS_DENIED) {
            return 1;
        }
        if (DosOpen(name.c_str(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE) !=
            NO_ERROR) {
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Slurp(name), "keep");
}

TEST(DosOpen, FifoOpensWithoutBlocking) {
    TempDir dir;
    const std::string name = dir / "pipe";
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    HFILE file = 0;
    ULONG action = 0;
    // A plain open of a FIFO for reading waits until somebody opens it for writing. Nobody does
    // here, so a blocking open would hang the test and not just fail it.
    ASSERT_EQ(DosOpen(name.c_str(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE),
              NO_ERROR);
    DosClose(file);
}

TEST(DosFiles, ErrorsMapToReturnCodes) {
    TempDir dir;
    dir.Write("file.txt", "x");
    dir.Write("full/inside.txt", "x");
    std::filesystem::create_directory(dir / "empty");
    // 300 characters in a single name, above the 255 bytes that common Linux file systems allow.
    const std::string tooLong = dir / std::string(300, 'n');
    HFILE file = 0;
    ULONG action = 0;
    // All opens in the table are expected to fail, so the shared handle variable never holds
    // anything that needs closing.
    const auto open = [&](const std::string& name, ULONG flags) {
        return DosOpen(name.c_str(), &file, &action, flags, OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE);
    };
    struct Case {
        const char* label;
        APIRET actual;
        APIRET expected;
    };
    // The calls run while the table is being built, from top to bottom, and the loop below only
    // compares. A missing last part of a path gives ERROR_FILE_NOT_FOUND, while a missing folder
    // on the way, or a file used as a folder, gives ERROR_PATH_NOT_FOUND.
    const Case cases[] = {
        {"open in a missing folder", open(dir / "nowhere/f.txt", kOpenOrCreate), ERROR_PATH_NOT_FOUND},
        {"open below a file", open(dir / "file.txt/f.txt", kOpenOrCreate), ERROR_PATH_NOT_FOUND},
        {"open a folder", open(dir / "empty", OPEN_ACTION_OPEN_IF_EXISTS), ERROR_ACCESS_DENIED},
        {"open a too long name", open(tooLong, kOpenOrCreate), ERROR_FILENAME_EXCED_RANGE},
        {"open with a bad mode", DosOpen((dir / "file.txt").c_str(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS, 0x0003),
         ERROR_INVALID_PARAMETER},
        {"delete a missing file", DosDelete((dir / "gone.txt").c_str()), ERROR_FILE_NOT_FOUND},
        {"delete in a missing folder", DosDelete((dir / "nowhere/gone.txt").c_str()), ERROR_PATH_NOT_FOUND},
        {"delete a folder", DosDelete((dir / "empty").c_str()), ERROR_ACCESS_DENIED},
        {"create an existing folder", DosCreateDir((dir / "empty").c_str()), ERROR_ACCESS_DENIED},
        {"remove a full folder", DosDeleteDir((dir / "full").c_str()), ERROR_DIR_NOT_EMPTY},
        {"move onto an existing file", DosMove((dir / "file.txt").c_str(), (dir / "full/inside.txt").c_str()),
         ERROR_ACCESS_DENIED},
        {"move a missing file", DosMove((dir / "gone.txt").c_str(), (dir / "other.txt").c_str()), ERROR_FILE_NOT_FOUND},
        {"null name", DosDelete(nullptr), ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.label;
    EXPECT_EQ(Slurp(dir / "full/inside.txt"), "x");
}

// Each step needs the one before: "a" is created, renamed to "b" and removed under its new name,
// hence ASSERT for the calls.
TEST(DosFiles, FoldersAreCreatedMovedAndRemoved) {
    TempDir dir;
    ASSERT_EQ(DosCreateDir((dir / "a").c_str()), NO_ERROR);
    ASSERT_EQ(DosMove((dir / "a").c_str(), (dir / "b").c_str()), NO_ERROR);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "b"));
    ASSERT_EQ(DosDeleteDir((dir / "b").c_str()), NO_ERROR);
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
    dir.Write("f.txt", "x");
    ASSERT_EQ(DosDelete((dir / "f.txt").c_str()), NO_ERROR);
    EXPECT_FALSE(std::filesystem::exists(dir / "f.txt"));
}

}  // namespace
