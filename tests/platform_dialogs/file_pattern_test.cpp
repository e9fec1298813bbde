// The file dialog's reading of its starting point, of typed lines, and of masks.
#include <gtest/gtest.h>

#include <set>

#include "controls/filedlg/file_pattern.h"

namespace pm::ctl {
namespace {

// A made-up tree: these are the folders, everything else is not one.
bool FakeFolder(const std::string& path) {
    // The names have no slash at the end except the root, so a path must be brought to that form
    // before it is looked up.
    static const std::set<std::string> folders{"/", "/home", "/home/u", "/home/u/music", "/home/u/music/old", "/tmp"};
    return folders.contains(path);
}

// An entry is split into folder, name and masks. In "/home/u/music*.mpl" the part before the star
// is itself a folder, so it becomes the folder and "*.mpl" starts the masks. A folder that does
// not exist gives way to the current one, while the name or masks after it are kept.
TEST(FilePattern, StartPointsAsTheCallersWriteThem) {
    struct Case {
        std::string fullFile, folder, name, maskList;
    };
    const std::string cwd = "/home/u";
    for (const Case& c : {
             Case{"", cwd, "", ""},
             Case{"/home/u/music/*.mp2; *.mp3; *mp2; *mp3", "/home/u/music", "", "*.mp2; *.mp3; *mp2; *mp3"},
             Case{"/home/u/music*.mpl; *mpl", "/home/u/music", "", "*.mpl; *mpl"},   // the folder's "/" missing
             Case{"/home/u/music/", "/home/u/music", "", ""},
             Case{"/home/u/music", "/home/u/music", "", ""},
             Case{"Playlist.mpl", cwd, "Playlist.mpl", ""},
             Case{"/home/u/music/list.mpl", "/home/u/music", "list.mpl", ""},
             Case{"/nowhere/list.mpl", cwd, "list.mpl", ""},
             Case{"music/old", "/home/u/music/old", "", ""},
             Case{"*.mp3; *.MP3", cwd, "", "*.mp3; *.MP3"},
             Case{"/gone/*.mp3", cwd, "", "*.mp3"},
         }) {
        // The folder test is passed in, so the outcome does not depend on the disk of the machine.
        const StartPoint start = ReadStartPoint(c.fullFile, cwd, FakeFolder);
        EXPECT_EQ(start.folder, c.folder) << c.fullFile;
        EXPECT_EQ(start.name, c.name) << c.fullFile;
        EXPECT_EQ(start.maskList, c.maskList) << c.fullFile;
    }
}

TEST(FilePattern, TypedLinesFilterNavigateOrNameAFile) {
    using Kind = TypedLine::Kind;
    struct Case {
        std::string line;
        Kind kind;
        std::string path;
        std::vector<std::string> masks;
    };
    ::setenv("HOME", "/home/u", 1);
    for (const Case& c : {
             Case{"  ", Kind::Nothing, "", {}},
             Case{"*.txt", Kind::Filter, "/home/u/music", {"*.txt"}},
             Case{"/tmp/*.a; *.b", Kind::Filter, "/tmp", {"*.a", "*.b"}},
             Case{"old", Kind::Folder, "/home/u/music/old", {}},
             Case{"..", Kind::Folder, "/home/u", {}},
             Case{"~", Kind::Folder, "/home/u", {}},
             Case{"../../..", Kind::Folder, "/", {}},
             Case{"new.mpl", Kind::File, "/home/u/music/new.mpl", {}},
             Case{"~/x.mp3", Kind::File, "/home/u/x.mp3", {}},
             Case{"/tmp/./a/../b.mp3", Kind::File, "/tmp/b.mp3", {}},
         }) {
        // Relative lines start from /home/u/music: "../../.." climbs through /home/u and /home to
        // "/". Dots are resolved in the text alone, so "/tmp/./a/../b.mp3" works although /tmp/a
        // is not a folder.
        const TypedLine line = ReadTypedLine(c.line, "/home/u/music", FakeFolder);
        EXPECT_EQ(line.kind, c.kind) << c.line;
        EXPECT_EQ(line.path, c.path) << c.line;
        EXPECT_EQ(line.masks, c.masks) << c.line;
    }
}

TEST(FilePattern, MasksIgnoreLetterCase) {
    // Blanks around a mask are trimmed and the empty piece between two semicolons is dropped, so
    // three masks remain.
    const std::vector<std::string> masks = SplitMasks(" *.mp2;*.mp3 ; ;*mpl");
    EXPECT_EQ(masks, (std::vector<std::string>{"*.mp2", "*.mp3", "*mpl"}));
    // "listmpl" matches because "*mpl" asks for no dot, whereas "mp3" below fails because "*.mp3"
    // does.
    for (const char* name : {"a.mp3", "B.MP3", "c.Mp2", "listmpl", "x.MPL"}) EXPECT_TRUE(MatchesAny(masks, name)) << name;
    for (const char* name : {"a.mp4", "mp3", "notes.txt"}) EXPECT_FALSE(MatchesAny(masks, name)) << name;
    // An empty mask list means no filter at all, not that nothing matches.
    EXPECT_TRUE(MatchesAny({}, "anything"));
    EXPECT_EQ(ParentOf("/a/b"), "/a");
    // The root is the edge case: a parent directly below it stays "/" rather than becoming empty,
    // and joining to it must not double the slash.
    EXPECT_EQ(ParentOf("/a"), "/");
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
}

}  // namespace
}  // namespace pm::ctl
