// What a name stands for: a song, a playlist file, a folder, or nothing usable.
#include "playlist/identify_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "song_files.h"
#include "temp_folder.h"

namespace {

// Writes small files into a temporary folder and checks the kind IdentifyFile gives each name,
// then that song information comes when asked for. The name alone does not decide: a song without
// an extension is still a song, and an empty .mpl file is unusable. A folder is recognized with or
// without a trailing slash, and a missing file is reported as unusable like the rest.
TEST(IdentifyFile, TellsSongsPlaylistsFoldersAndTheRest) {
    testhost::TempFolder folder;
    const std::filesystem::path& root = folder.Path();
    const song_files::Tag tag{"Title", "Artist", "Album"};
    song_files::WriteSong(root, "tagged.mp3", 3, &tag);
    song_files::WriteSong(root, "no extension", 3);
    std::ofstream(root / "list.mpl", std::ios::binary) << "[PLAYLIST]\r\nFile1=/a.mp3\r\n";
    std::ofstream(root / "unix.mpl", std::ios::binary) << "[playlist]\nFile1=/a.mp3\n";
    std::ofstream(root / "notes.txt", std::ios::binary) << "[playlist] and more\r\n";
    std::ofstream(root / "empty.mpl", std::ios::binary);
    std::filesystem::create_directories(root / "sub folder");
    struct Case {
        std::string name;
        FileKind kind;
    };
    const Case cases[] = {
        {"tagged.mp3", FileSong},         {"no extension", FileSong},  {"list.mpl", FilePlaylist},
        {"unix.mpl", FilePlaylist},       {"notes.txt", FileUnusable}, {"empty.mpl", FileUnusable},
        {"sub folder", FileFolder},       {"sub folder/", FileFolder}, {"missing.mp3", FileUnusable},
    };
    for (const Case& c : cases) {
        const HeapText name = HeapText::Copy((root / c.name).string());
        EXPECT_EQ(IdentifyFile(name, false).Kind, c.kind) << c.name;
        // The second argument false leaves Info null even for the two songs; the call with true
        // further down brings the tag and the length.
        EXPECT_EQ(IdentifyFile(name, false).Info, nullptr) << c.name;
    }
    const IdentifiedFile song = IdentifyFile(HeapText::Copy((root / "tagged.mp3").string()), true);
    // Both pointers are asserted, not just expected, because the lines below dereference them.
    ASSERT_NE(song.Info, nullptr);
    ASSERT_NE(song.Info->Tag, nullptr);
    EXPECT_EQ(song.Info->Tag->Title.View(), "Title");
    EXPECT_EQ(song.Info->Seconds, 3);
    // The empty name does not count as existing, while the root does, so PathExists accepts
    // folders too.
    EXPECT_FALSE(PathExists(""));
    EXPECT_TRUE(PathExists("/"));
}

}  // namespace
