/*
 * Tests the file layer on the real file system: CreateNewFile must refuse names already taken,
 * OutputFile must deliver buffered bytes and report write errors, and OpenSourceFile must accept
 * regular files only. Files are made in a TempFolder, while device nodes under /dev stand in for a
 * full disk and an endless source. Sizes are chosen around kFileBufferSize so that data has to
 * pass through the buffer more than once.
 */
#include "converter/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace listmend {
namespace {

TEST(ListmendCreateNewFile, NeverOpensAnExistingName) {
    TempFolder folder;
    folder.Write("old.mpl", "keep");
    // The link's target does not exist, so a create that followed the link would succeed and make
    // target.mpl.
    std::filesystem::create_symlink(folder.Path() / "target.mpl", folder.Path() / "link.mpl");
    std::filesystem::create_directory(folder.Path() / "sub");

    EXPECT_EQ(CreateNewFile((folder.Path() / "old.mpl").string()).status, CreateStatus::Exists);
    EXPECT_EQ(folder.Read("old.mpl"), "keep");
    EXPECT_EQ(CreateNewFile((folder.Path() / "link.mpl").string()).status, CreateStatus::Exists);
    EXPECT_FALSE(folder.Exists("target.mpl")) << "a dangling link was followed";
    EXPECT_EQ(CreateNewFile((folder.Path() / "sub").string()).status, CreateStatus::Exists);
    EXPECT_EQ(CreateNewFile("").status, CreateStatus::Failed);
    EXPECT_EQ(CreateNewFile((folder.Path() / "none" / "new.mpl").string()).status, CreateStatus::Failed);
}

TEST(ListmendCreateNewFile, WritesEverythingThroughTheBuffer) {
    TempFolder folder;
    std::string expected;
    // Running numbers make a lost, repeated or swapped block visible, and the NUL behind each
    // number shows that the data is not treated as a C string.
    for (int i = 0; expected.size() < 3 * kFileBufferSize; ++i) {
        expected += std::to_string(i) + '\0';
    }
    CreatedFile created = CreateNewFile((folder.Path() / "new.mpl").string());
    ASSERT_EQ(created.status, CreateStatus::Created);
    // One byte ahead of the bulk write leaves the buffer partly filled, so the large sputn does
    // not start on a buffer boundary.
    created.file->sputc('<');
    created.file->sputn(expected.data(), static_cast<std::streamsize>(expected.size()));
    created.file->sputc('>');
    EXPECT_TRUE(created.file->Close());
    EXPECT_EQ(folder.Read("new.mpl"), "<" + expected + ">");
}

TEST(ListmendOutputFile, ReportsAFullDiskAtClose) {
    // Linux lets /dev/full be opened for writing but fails writes to it with "no space left". The
    // result of sputn is not looked at, because Close is what has to report the loss.
    OutputFile full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    const std::string text(kFileBufferSize + 1, 'x');
    full.sputn(text.data(), static_cast<std::streamsize>(text.size()));
    EXPECT_FALSE(full.Close());
}

TEST(ListmendOpenSourceFile, ReadsFilesOnly) {
    TempFolder folder;
    folder.Write("a.m3u", std::string(kFileBufferSize + 10, 'a'));
    EXPECT_EQ(OpenSourceFile((folder.Path() / "missing.m3u").string()), nullptr);
    EXPECT_EQ(OpenSourceFile(folder.Path().string()), nullptr);
    EXPECT_EQ(OpenSourceFile(""), nullptr);
    EXPECT_EQ(OpenSourceFile("/dev/zero"), nullptr);
    // Opening a FIFO for reading normally waits until a writer appears, so a plain open would hang
    // the test here.
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.m3u").c_str(), 0600), 0);
    EXPECT_EQ(OpenSourceFile((folder.Path() / "pipe.m3u").string()), nullptr) << "must neither block nor be read";

    const std::unique_ptr<InputFile> source = OpenSourceFile((folder.Path() / "a.m3u").string());
    ASSERT_NE(source, nullptr);
    std::string read;
    // The character stays an int until it has been compared with eof, since a byte 0xFF stored in
    // a char could be mistaken for the end.
    for (int c = source->sbumpc(); c != std::char_traits<char>::eof(); c = source->sbumpc()) {
        read += static_cast<char>(c);
    }
    EXPECT_EQ(read.size(), kFileBufferSize + 10);
    // End of file and a read error both end the loop above; this tells them apart.
    EXPECT_FALSE(source->ReadFailed());
}

}  // namespace
}  // namespace listmend
