/*
 * Checks how genre lines are parsed into a table of names and which Genres.txt is loaded. The
 * parsing tests hand text to ReadGenreLines with a table of their own. The loading tests run
 * LoadGenres on a temporary directory tree and look at the global GenreTable, so their fixture
 * sets and clears that table, ProgramDirectory and XDG_CONFIG_HOME around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <filesystem>
#include <string>

#include "temp_dir.h"
#include "core/directories.h"
#include "tags/genres.h"

namespace {

struct LineCase {
    const char* what;
    std::string file;
    std::size_t number;
    const char* name;  // null: no name
};

TEST(GenreLines, NumberBlankName) {
    // One blank separates number and name, and blanks at the line's end are dropped: "17  Rock"
    // gives " Rock". A first word that is no number counts as 0, as "\t5" does because the tab
    // belongs to the word.
    const LineCase cases[] = {
        {"blanks around", "  17 Rock  ", 17, "Rock"},
        {"two blanks keep one", "17  Rock", 17, " Rock"},
        {"name with blanks", "7 Hip Hop", 7, "Hip Hop"},
        {"hexadecimal", "$1F Thirty-one", 31, "Thirty-one"},
        {"number only", "42", 42, nullptr},
        {"no number", "Word", 0, nullptr},
        {"no number with a name", "Word Name", 0, "Name"},
        {"tab is no blank", "\t5 Tabbed", 0, "Tabbed"},
        {"255 is the last", "255 Last", 255, "Last"},
        {"last line wins", "3 First\r\n3 Second", 3, "Second"},
    };
    for (const LineCase& c : cases) {
        GenreNames names;
        names[0] = HeapText::Copy("before");
        // Filled beforehand so that a null afterwards proves the line cleared the entry: "42"
        // turns names[42] from "before" to null.
        names[c.number] = HeapText::Copy("before");
        ReadGenreLines(c.file, names);
        if (c.name == nullptr) {
            EXPECT_TRUE(names[c.number].IsNull()) << c.what;
        } else {
            EXPECT_EQ(names[c.number].View(), c.name) << c.what;
        }
    }
}

TEST(GenreLines, SkipsNumbersOutsideTheTable) {
    GenreNames names;
    ReadGenreLines("300 Big\r\n-1 Negative\r\n256 Over\r\n\r\n   \r\n", names);
    for (const HeapText& name : names) EXPECT_TRUE(name.IsNull());
}

TEST(GenreLines, LineEndsCtrlZAndLongLines) {
    GenreNames names;
    const std::string longName(300, 'n');
    // The literal is split after \x1A because the escape would otherwise take in the 6 as a
    // further hexadecimal digit.
    ReadGenreLines("1 Cr\r2 CrLf\r\n3 Lf\n4 " + longName + "\r\n5 Last\x1A" "6 After", names);
    EXPECT_EQ(names[1].View(), "Cr");
    EXPECT_EQ(names[2].View(), "CrLf");
    EXPECT_EQ(names[3].View(), "Lf");
    // The "4 " uses two of the 255 characters, which leaves 253 of the 300 n's.
    EXPECT_EQ(names[4].View(), longName.substr(0, 255 - 2)) << "a line keeps 255 characters";
    EXPECT_EQ(names[5].View(), "Last");
    EXPECT_TRUE(names[6].IsNull()) << "Ctrl-Z ends the file";
}

TEST(GenreLines, ShippedFileNamesTheStandardGenres) {
    const std::string shipped = Slurp(ZEPHTUN_SOURCE_DIR "/frontend/tags/Genres.txt");
    EXPECT_EQ(Slurp(ZEPHTUN_BINARY_DIR "/bin/Genres.txt"), shipped) << "the build puts it beside the player";
    GenreNames names;
    ReadGenreLines(shipped, names);
    EXPECT_EQ(names[0].View(), "Blues");
    EXPECT_EQ(names[17].View(), "Rock");
    EXPECT_EQ(names[79].View(), "Hard Rock");
    EXPECT_EQ(names[80].View(), "Folk");
    EXPECT_EQ(names[147].View(), "Synthpop");
    EXPECT_EQ(names[191].View(), "Psybient");
    for (std::size_t n = 0; n < 192; ++n) EXPECT_FALSE(names[n].IsNull()) << n;
    for (std::size_t n = 192; n < kGenreCount; ++n) EXPECT_TRUE(names[n].IsNull()) << n;
}

// LoadGenres looks in the configuration directory, beside the player, then in the data
// directory of an installed player.
class LoadGenresTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
        std::filesystem::create_directories(dir_.File("prefix/bin"));
        std::filesystem::create_directories(dir_.File("prefix/share/zephtun"));
        // The directory is kept with its trailing slash. The share directory is a sibling of bin
        // under the same prefix.
        ProgramDirectory = HeapText::Copy(dir_.File("prefix/bin") + "/");
        FreeGenres();
    }
    void TearDown() override {
        FreeGenres();
        ProgramDirectory = nullptr;
        unsetenv("XDG_CONFIG_HOME");
    }

    TempDir dir_;
};

TEST_F(LoadGenresTest, UserFileWinsOverTheShippedOnes) {
    dir_.Write("prefix/share/zephtun/Genres.txt", "1 Installed\r\n");
    EXPECT_TRUE(LoadGenres());
    EXPECT_EQ(GenreTable[1].View(), "Installed");

    // Emptied between the steps, so a name found next can only come from the following load. Each
    // step adds a file that takes precedence over those before it.
    FreeGenres();
    dir_.Write("prefix/bin/Genres.txt", "1 Beside\r\n");
    EXPECT_TRUE(LoadGenres());
    EXPECT_EQ(GenreTable[1].View(), "Beside");

    FreeGenres();
    // SetUp does not create this directory; the earlier LoadGenres calls did. The next write needs
    // it, hence the ASSERT.
    ASSERT_TRUE(std::filesystem::is_directory(dir_.File("config/zephtun"))) << "made when missing";
    dir_.Write("config/zephtun/Genres.txt", "2 Mine\n");
    EXPECT_TRUE(LoadGenres());
    EXPECT_EQ(GenreTable[2].View(), "Mine");
    EXPECT_TRUE(GenreTable[1].IsNull()) << "the user's file replaces the shipped one entirely";
}

TEST_F(LoadGenresTest, NoFileLeavesTheTableEmpty) {
    EXPECT_FALSE(LoadGenres());
    for (const HeapText& name : GenreTable) EXPECT_TRUE(name.IsNull());
}

}  // namespace
