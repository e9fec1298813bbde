// Playlist files: what the reader accepts and reports, what the writer puts on the disk, and
// that a save which cannot be written in full leaves the old file as it was.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playlist/playlist_file_format.h"
#include "playlist/save_playlist.h"
#include "temp_folder.h"

namespace {

// Checks the playlist reader and writer against expected lists and exact bytes. The reading rules
// are tested on text passed straight to ReadPlaylistText, while the writer goes through real files
// in a temporary folder, which are then read back and compared. Texts turns the results into plain
// strings so that whole lists can be compared at once. The last fixture mounts a tiny file system,
// so that a save runs out of room and the old file can be checked afterwards.
constexpr const char* kFileName = "/lists/party.mpl";
const std::string kUnrecognized = std::string("Could not recognize the fileformat of ") + kFileName;
const std::string kCorrupt = "Playlist might be corrupt";

// A null text comes out as "<null>", so a comparison can tell a missing name from an empty one.
// View() is only asked of texts that are not null.
std::vector<std::string> Texts(const std::vector<HeapText>& texts) {
    std::vector<std::string> out;
    for (const HeapText& text : texts) out.emplace_back(text.IsNull() ? "<null>" : std::string(text.View()));
    return out;
}

struct ReaderCase {
    const char* what;
    std::string file;
    std::vector<std::string> names;
    std::vector<std::string> problems;
};

TEST(ReadPlaylistText, FollowsTheReadingRules) {
    // The slash and 299 - 6 = 293 letters make a path of 294 characters, and the 6 of "File1="
    // bring the line to 300.
    const std::string longPath = "/" + std::string(299 - 6, 'a');  // "File1=" and the path: 300 characters
    // The cut case expects the kLongestPlaylistLine - 6 letters that fit behind "File1=". It tests
    // a cut only while that limit is below 5006.
    const std::string overlong = std::string(5000, 'b');
    // Entry numbers must follow on: with 1, 3 and 4 only /1 is kept, and a count of 3 is then a
    // problem. A count is compared with the names read so far, so 0 before File1 passes and 2
    // after one name does not, yet File2 behind it is still read.
    const ReaderCase cases[] = {
        {"as written", "[playlist]\r\nFile1=/a.mp3\r\nFile2=/b c.mp3\r\nNumberOfEntries=2\r\n", {"/a.mp3", "/b c.mp3"}, {}},
        {"upper-case header and keys", "[PLAYLIST]\r\nFILE1=C:\\A.MP3\r\nFiLe2=C:\\B.MP3\r\nNUMBEROFENTRIES=2\r\n",
         {"C:\\A.MP3", "C:\\B.MP3"}, {}},
        {"entries 1, 3, 4 and a count of 3", "[playlist]\r\nFile1=/1\r\nFile3=/3\r\nFile4=/4\r\nNumberOfEntries=3\r\n",
         {"/1"}, {kCorrupt}},
        {"count checked where it stands", "[playlist]\r\nNumberOfEntries=0\r\nFile1=/1\r\nNumberOfEntries=2\r\nFile2=/2\r\n",
         {"/1", "/2"}, {kCorrupt}},
        {"blank last line", "[playlist]\r\nFile1=/1\r\nNumberOfEntries=1\r\n\r\n", {"/1"}, {kUnrecognized}},
        {"a line without = ends reading", "[playlist]\r\nFile1=/1\r\nnonsense\r\nFile2=/2\r\n", {"/1"}, {kUnrecognized}},
        {"300 characters kept whole", "[playlist]\r\nFile1=" + longPath + "\r\n", {longPath}, {}},
        {"a longer line cut at the path limit", "[playlist]\r\nFile1=" + overlong + "\r\n",
         {overlong.substr(0, kLongestPlaylistLine - 6)}, {}},
        {"empty value", "[playlist]\r\nFile1=\r\nFile2=/2\r\nNumberOfEntries=2\r\n", {"<null>", "/2"}, {}},
        {"value untrimmed, after the first =", "[playlist]\r\nfile1= /x=y.mp3 \r\n", {" /x=y.mp3 "}, {}},
        {"other keys ignored", "[playlist]\r\nTitle1=A song\r\nFile1=/1\r\nLength1=-1\r\nVersion=2\r\n", {"/1"}, {}},
        {"LF-only lines", "[playlist]\nFile1=/1\nFile2=/2\nNumberOfEntries=2\n", {"/1", "/2"}, {}},
        {"Ctrl-Z ends the file", "[playlist]\r\nFile1=/1\r\n\x1A" "File2=/2\r\n", {"/1"}, {}},
        {"no line end at the end", "[playlist]\r\nFile1=/1", {"/1"}, {}},
        {"blanks around the header", " [playlist]\r\nFile1=/1\r\n", {}, {kUnrecognized}},
        {"no header", "File1=/1\r\n", {}, {kUnrecognized}},
        {"empty file", "", {}, {kUnrecognized}},
    };
    for (const ReaderCase& c : cases) {
        const PlaylistReading reading = ReadPlaylistText(c.file, kFileName);
        EXPECT_EQ(Texts(reading.Names), c.names) << c.what;
        EXPECT_EQ(Texts(reading.Problems), c.problems) << c.what;
    }
}

TEST(ReadPlaylistFile, ReportsAFileThatCannotBeOpened) {
    testhost::TempFolder folder;
    const std::string missing = (folder.Path() / "missing.mpl").string();
    EXPECT_EQ(Texts(ReadPlaylistFile(missing).Problems), std::vector<std::string>{"Could not open playlist " + missing});
}

TEST(WritePlaylistFile, WritesTheFileByteForByteAndReadsItBack) {
    testhost::TempFolder folder;
    const std::string file = (folder.Path() / "list.mpl").string();
    const std::vector<std::vector<std::string_view>> lists = {
        {},
        {"/music/a.mp3"},
        {"/music/b c.mp3", "/m\xC3\xBCsik/\xE6\x97\xA5.mp3", "C:\\OLD\\SONG.MP3", "/x=y/z.mp3"},
    };
    for (const auto& paths : lists) {
        ASSERT_TRUE(WritePlaylistFile(file, paths));
        const PlaylistReading reading = ReadPlaylistFile(file);
        EXPECT_TRUE(reading.Problems.empty());
        EXPECT_EQ(Texts(reading.Names), std::vector<std::string>(paths.begin(), paths.end()));
    }
    // The file now holds the last list. The bytes are compared as well because the reader also
    // takes LF-only lines, so reading back would not show wrong line ends.
    EXPECT_EQ(testhost::ReadBytes(file),
              "[playlist]\r\nFile1=/music/b c.mp3\r\nFile2=/m\xC3\xBCsik/\xE6\x97\xA5.mp3\r\nFile3=C:\\OLD\\SONG.MP3\r\n"
              "File4=/x=y/z.mp3\r\nNumberOfEntries=4\r\n");
    // An empty list over a longer file: bytes left from the four entries would show up here.
    ASSERT_TRUE(WritePlaylistFile(file, {}));
    EXPECT_EQ(testhost::ReadBytes(file), "[playlist]\r\nNumberOfEntries=0\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "nothing left beside it";
}

TEST(PlaylistSaveName, AppendsTheExtensionOnlyToANameWithoutADot) {
    // Only the part behind the last slash counts: the dot in "/home/a.b/list" does not stop the
    // extension. A name ending in a dot stays as it is, and so does the one with quotation marks,
    // though it has no dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/lists/LIST", "/lists/LIST.mpl"},
        {"/lists/LIST.TXT", "/lists/LIST.TXT"},
        {"/lists/party.", "/lists/party."},
        {"/lists/say \"hi\"", "/lists/say \"hi\""},
        {"/home/a.b/list", "/home/a.b/list.mpl"},
        {"LIST", "LIST.mpl"},
    };
    for (const auto& [chosen, saved] : cases) EXPECT_EQ(PlaylistSaveName(chosen).View(), saved) << chosen;
}

// A small file system of its own that fills up: mounting needs the right to, which the test
// machines have (root); elsewhere the test is skipped.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        mountPoint = folder.Path() / "small";
        std::filesystem::create_directories(mountPoint);
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    // This runs after a skipped SetUp too, hence the flag. The unmount has to come before the
    // folder member is destroyed, since the mount lies inside it.
    void TearDown() override {
        if (mounted) ::umount(mountPoint.c_str());
    }

    testhost::TempFolder folder;
    std::filesystem::path mountPoint;
    bool mounted = false;
};

TEST_F(FullDisk, ASaveThatDoesNotFitLeavesTheOldFileAsItWas) {
    const std::string file = (mountPoint / "list.mpl").string();
    const std::vector<std::string_view> small = {"/music/a.mp3", "/music/b.mp3"};
    ASSERT_TRUE(WritePlaylistFile(file, small));
    const std::string before = testhost::ReadBytes(file);
    const std::string longPath = "/music/" + std::string(200, 'x') + ".mp3";
    // Each path has 7 + 200 + 4 = 211 characters, so the paths alone need 42,200 bytes against the
    // 16,384 mounted. The entries are views of longPath, which must outlive them.
    const std::vector<std::string_view> large(200, longPath);  // about 42 KB
    EXPECT_FALSE(WritePlaylistFile(file, large));
    EXPECT_EQ(testhost::ReadBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mountPoint), {}), 1) << "nothing left beside it";
}

}  // namespace
