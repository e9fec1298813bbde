// Saving never leaves a damaged settings file: not when the writer is killed half-way, not
// when the file system is full. Each case runs in a child process of its own.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "core/player_state.h"
#include "settings/settings.h"
#include "settings/settings_file_testing.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsSave : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("zephtun-save-" + std::to_string(random()));
        fs::create_directories(root_);
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        ThePlayerState = std::make_unique<PlayerState>();
        DefaultSettings();
    }
    void TearDown() override {
        FreeSettings();
        ThePlayerState.reset();
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path SettingsFile() const { return root_ / "zephtun" / "Zephtun.ini"; }
    fs::path NewFile() const { return root_ / "zephtun" / "Zephtun.ini.new"; }

    // Runs body in a child process and returns its exit status (-1 when it did not exit).
    static int InChild(const std::function<int()>& body) {
        const pid_t child = fork();
        if (child == 0) _exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root_;
};

// The writer of the child below: half of the bytes, then a word to the test, then it waits
// for its end.
int ReadyPipe = -1;
ssize_t WriteHalfAndWait(int fd, const void* bytes, std::size_t count) {
    const ssize_t written = ::write(fd, bytes, count / 2);
    const char ready = 1;
    if (::write(ReadyPipe, &ready, 1) != 1) _exit(3);
    for (;;) pause();
    return written;
}

TEST_F(SettingsSave, AKillInTheMiddleOfASaveLeavesThePreviousFileAndTheNextSaveWorks) {
    TheSettings->Volume = 3;
    ASSERT_TRUE(SaveSettings());
    const std::string previous = Slurp(SettingsFile());

    TheSettings->Volume = 7;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        ReadyPipe = ready[1];
        SettingsFileWrite = WriteHalfAndWait;
        SaveSettings();
        _exit(2);  // never here
    }
    close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 10000), 1) << "the child's save did not start";
    EXPECT_EQ(fs::file_size(NewFile()), previous.size() / 2);  // the kill comes half-way
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(Slurp(SettingsFile()), previous);
    FreeSettings();
    ASSERT_EQ(LoadSettings(), SettingsLoaded);
    EXPECT_EQ(TheSettings->Volume, 3);

    TheSettings->Volume = 7;
    ASSERT_TRUE(SaveSettings());
    EXPECT_FALSE(fs::exists(NewFile()));
    FreeSettings();
    ASSERT_EQ(LoadSettings(), SettingsLoaded);
    EXPECT_EQ(TheSettings->Volume, 7);
}

// The configuration home becomes a file system of one page in a mount namespace of the child's
// own: the first file fills it.
TEST_F(SettingsSave, ASaveOntoAFullFileSystemFailsAndLeavesThePreviousFile) {
    constexpr int kCannotMount = 77;
    const int result = InChild([this] {
        if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kCannotMount;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=4k") != 0) {
            return kCannotMount;
        }
        if (!SaveSettings()) return 10;
        const std::string previous = Slurp(SettingsFile());
        TheSettings->SongDirectory = HeapText::Copy("/home/me/Music/");
        if (SaveSettings()) return 11;
        if (Slurp(SettingsFile()) != previous) return 12;
        if (fs::exists(NewFile())) return 13;
        return 0;
    });
    if (result == kCannotMount) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(result, 0) << "10: the first save failed, 11: the save reported success, 12: the file changed, "
                            "13: the new file was left behind";
}

}  // namespace
