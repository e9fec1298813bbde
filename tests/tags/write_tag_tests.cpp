/*
 * Runs WriteTag on real files in a temporary directory and checks the bytes on disk, the record in
 * memory and the calls that reached the tag-written handler. The fixture clears the recorded calls
 * and installs the recorder before each test, as both are shared by the whole program. A refused
 * write must leave the file as it was, whether the cause is its size, a missing record, another
 * writer or its mode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <string>

#include "memory_song.h"
#include "tag_written_recorder.h"
#include "temp_dir.h"
#include "core/song_info.h"
#include "pm/dos.h"
#include "tags/read_song_info.h"
#include "tags/write_tag.h"

namespace {

// Audio that is no tag: a frame header and 2000 bytes that must never change.
std::string Audio() {
    std::string audio(reinterpret_cast<const char*>(kMpeg1Layer3.data()), kMpeg1Layer3.size());
    for (int i = 0; i < 2000; ++i) audio += static_cast<char>('a' + i % 26);
    return audio;
}

std::unique_ptr<SongInfo> ReadBack(const std::string& file) {
    auto info = std::make_unique<SongInfo>();
    EXPECT_TRUE(ReadSongInfo(HeapText::Copy(file), *info, true));
    return info;
}

class WriteTagTest : public testing::Test {
protected:
    void SetUp() override { RecordWrittenTags(); }

    bool Write(std::unique_ptr<SongInfo>& info, const std::string& file, TextRef title) {
        return WriteTag(info, HeapText::Copy(file), title, "Artist", "Album", "1999", "Comment", 17);
    }

    TempDir dir_;
};

TEST_F(WriteTagTest, AppendsThenReplaces) {
    const std::string audio = Audio();
    const std::string file = dir_.Write("song.mp3", audio);
    std::unique_ptr<SongInfo> info = ReadBack(file);
    ASSERT_EQ(info->Tag, nullptr);

    const std::string title40 = "Forty characters make this title too lon";
    ASSERT_EQ(title40.size(), 40u);
    ASSERT_TRUE(Write(info, file, title40));
    std::string bytes = Slurp(file);
    ASSERT_EQ(bytes.size(), audio.size() + 128);
    EXPECT_EQ(bytes.substr(0, audio.size()), audio);
    // The marker takes 3 bytes and the title slot 30, so the file holds the first 30 of the 40
    // characters.
    EXPECT_EQ(bytes.substr(audio.size(), 33), "TAG" + title40.substr(0, 30));
    // In memory the title keeps all 40 characters until the song is read again.
    ASSERT_NE(info->Tag, nullptr);
    EXPECT_EQ(info->Tag->Title.View(), title40);
    EXPECT_EQ(info->Tag->Genre, 17);
    ASSERT_EQ(AppliedSongInfos.size(), 1u);
    EXPECT_EQ(AppliedSongInfos[0].fileName, file);
    EXPECT_EQ(AppliedSongInfos[0].title, title40);
    EXPECT_EQ(ReadBack(file)->Tag->Title.View(), title40.substr(0, 30));

    ASSERT_TRUE(Write(info, file, ""));
    bytes = Slurp(file);
    ASSERT_EQ(bytes.size(), audio.size() + 128) << "the old tag is replaced";
    EXPECT_EQ(bytes.substr(0, audio.size()), audio);
    EXPECT_TRUE(info->Tag->Title.IsNull()) << "an empty text becomes null";
    const std::unique_ptr<SongInfo> again = ReadBack(file);
    EXPECT_TRUE(again->Tag->Title.IsNull());
    EXPECT_EQ(again->Tag->Artist.View(), "Artist");
    EXPECT_EQ(again->Tag->Comment.View(), "Comment");
}

TEST_F(WriteTagTest, RefusesWithoutChangingAnything) {
    const std::string shortFile = dir_.Write("short.mp3", std::string(100, 'x'));
    auto info = std::make_unique<SongInfo>();
    EXPECT_FALSE(Write(info, shortFile, "Title")) << "shorter than a tag";
    EXPECT_EQ(Slurp(shortFile), std::string(100, 'x'));

    const std::string file = dir_.Write("song.mp3", Audio());
    std::unique_ptr<SongInfo> none;
    EXPECT_FALSE(Write(none, file, "Title")) << "no record";
    EXPECT_FALSE(Write(info, dir_.File("missing.mp3"), "Title"));
    EXPECT_EQ(Slurp(file), Audio());
    EXPECT_EQ(info->Tag, nullptr);
    EXPECT_TRUE(AppliedSongInfos.empty());
}

TEST_F(WriteTagTest, RefusesWhileAnotherWriterHoldsTheFile) {
    const std::string file = dir_.Write("song.mp3", Audio());
    HFILE held = 0;
    ULONG action = 0;
    // The held handle denies writing to others, so the refusal below comes from sharing. The same
    // call succeeds once that handle is closed.
    ASSERT_EQ(DosOpen(file.c_str(), &held, &action, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                      OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE),
              NO_ERROR);
    auto info = std::make_unique<SongInfo>();
    EXPECT_FALSE(Write(info, file, "Title"));
    EXPECT_EQ(Slurp(file), Audio());
    DosClose(held);
    EXPECT_TRUE(Write(info, file, "Title"));
}

// Runs body in a child process; its result is the child's exit code.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    // _exit ends the child without running destructors, so the child does not remove the parent's
    // temporary directory, and output buffered before the fork is not written twice. An exit code
    // keeps 8 bits, so body must return 0 to 255.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // -1 marks a child ended by a signal, a value that no exit code can have.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Mode 0444 forbids writing, while 0755 lets the unprivileged child enter the directory. The child
// ends with 0 for a refusal that left the record without a tag, 1 if the write went through, 2 if
// it was refused but a tag was set, and 100 if root rights could not be dropped.
TEST_F(WriteTagTest, ReadOnlyFileIsRefused) {
    const std::string file = dir_.Write("song.mp3", Audio());
    ::chmod(file.c_str(), 0444);
    ::chmod(dir_.Path().c_str(), 0755);
    // Root writes anything, so a root test run checks as an unprivileged user.
    const int result = InChild([&] {
        // The group goes first, as a process that has given up root may no longer change it.
        // Setting the real, effective and saved ids leaves no way back to root.
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
            return 100;
        }
        auto info = std::make_unique<SongInfo>();
        if (WriteTag(info, HeapText::Copy(file), "Title", nullptr, nullptr, nullptr, nullptr, 0)) return 1;
        return info->Tag == nullptr ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Slurp(file), Audio());
}

}  // namespace
