/*
 * Runs ConvertSource in memory for the source types that have a reader and checks the playlist
 * bytes and the text on the screen. A LineReader takes lines from one string buffer, a
 * PlaylistWriter fills another, and a Console in its redirected mode writes to a string stream.
 * Helpers build directory lines with names in the right columns, so that the table rows stay
 * readable.
 */
#include "converter/readers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace listmend {
namespace {

using namespace std::string_literals;

struct ReaderCase {
    const char* name;
    SourceType type;
    std::string source;
    std::string playlist;  // entry lines between the header and the count, with "|" for CR LF
    int entries;
    std::string warning;  // the warning line, or empty when none is expected
};

// Turns the "|" shorthand of the table into CR LF and copies other bytes unchanged, so a row can
// still contain a bare LF or a NUL. "a|b\n" becomes a, CR LF, b, LF. A source that really contains
// "|" cannot be written this way.
std::string WithLineEnds(const std::string& lines) {
    std::string bytes;
    for (const char c : lines) {
        bytes += c == '|' ? "\r\n"s : std::string(1, c);
    }
    return bytes;
}

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class ListmendConvertSourceTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ListmendConvertSourceTest, WritesThePlaylist) {
    const ReaderCase& c = GetParam();
    // The buffers and the stream are declared before the objects built on them and are therefore
    // destroyed after them.
    std::stringbuf source(WithLineEnds(c.source));
    std::stringbuf destination;
    std::ostringstream screen;
    Console console(screen, false);
    LineReader reader(source);
    PlaylistWriter writer(destination);

    ConvertSource(c.type, reader, writer, console);

    // The buffer is compared right after ConvertSource returns, with no further call on the
    // writer, so the line with the number of entries has to be written by then.
    EXPECT_EQ(destination.str(),
              "[PLAYLIST]\r\n" + WithLineEnds(c.playlist) + "NumberOfEntries=" + std::to_string(c.entries) + "\r\n");
    if (c.warning.empty()) {
        EXPECT_EQ(screen.str().find("WARNING"), std::string::npos) << screen.str();
    } else {
        // The newline in front makes sure that the warning starts on a line of its own and is not
        // appended to the progress count.
        EXPECT_TRUE(screen.str().ends_with("\n" + c.warning + "\n")) << screen.str();
    }
}

// A DOS DIR line: the name padded to 8, the extension in columns 10 to 12.
std::string DosLine(const std::string& name, const std::string& extension) {
    // The name is filled up to 9 characters, which puts the extension at index 9: "SONG" gets 5
    // blanks and then "MP3". A name may have at most 9 characters, as the unsigned subtraction
    // would wrap beyond that. With an empty extension, the blanks in front of the size fill its
    // columns.
    return (name + std::string(9 - name.size(), ' ') + extension + "     4096 01-02-98  10:00a");
}

// An OS/2 DIR line: the name in column 41.
std::string OS2Line(const std::string& name) {
    // The fixed text is 36 characters long and 4 blanks follow, so the name starts at index 40.
    return " 1-02-98  10:00a       4096      0  " + std::string(4, ' ') + name;
}

const std::string kOS2Heading = " Directory of D:\\MUSIC|";
const std::string kDosHeading = " Directory of C:\\MUSIC|";
// Longer than both the 255 characters kept of a source line and the room left in an output line.
const std::string k300 = std::string(300, 'x');

// In OutputLineCut, "File1=" takes 6 of 255 characters and leaves 249 for the entry. An empty
// source still gives one empty entry for the plain lists but none for the directory listings. A
// file seen before any directory heading gets an empty directory, hence "\\a.mp3". The OS/2 reader
// accepts the extension in either case, while the DOS reader knows it only in capitals, so "mp3"
// is counted in the warning there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListmendConvertSourceTest,
    testing::Values(
        ReaderCase{"WinAmpTwoLines", SourceType::WinAmp, "a.mp3|C:\\b.mp3|", "File1=a.mp3|File2=C:\\b.mp3|", 2, ""},
        ReaderCase{"WinAmpKeepsCommentsAndEmptyLines", SourceType::WinAmp, "#EXTM3U||x|", "File1=#EXTM3U|File2=|File3=x|",
                   3, ""},
        ReaderCase{"WinAmpEmptySource", SourceType::WinAmp, "", "File1=|", 1, ""},
        ReaderCase{"WinAmpNulBytes", SourceType::WinAmp, "a\0b|"s, "File1=a\0b|"s, 1, ""},
        ReaderCase{"WinAmpLfOnly", SourceType::WinAmp, "a\nb\n", "File1=a|File2=b|", 2, ""},
        ReaderCase{"OutputLineCut", SourceType::WinAmp, k300 + "|", "File1=" + std::string(249, 'x') + "|", 1, ""},
        ReaderCase{"Beta2SkipsComments", SourceType::Beta2, "# list|a.mp3|#x|b.mp3|", "File1=a.mp3|File2=b.mp3|", 2, ""},
        ReaderCase{"Beta2KeepsEmptyLines", SourceType::Beta2, "|a|", "File1=|File2=a|", 2, ""},
        ReaderCase{"Beta2EmptySource", SourceType::Beta2, "", "File1=|", 1, ""},
        ReaderCase{"AudioRiverSkipsThreeLines", SourceType::AudioRiver, "h1|h2|h3|a.mp3|b.mp3|",
                   "File1=a.mp3|File2=b.mp3|", 2, ""},
        ReaderCase{"AudioRiverOnlyHeader", SourceType::AudioRiver, "h1|h2|h3|", "File1=|", 1, ""},
        ReaderCase{"AudioRiverShortSource", SourceType::AudioRiver, "h1|", "File1=|", 1, ""},
        ReaderCase{"OS2Listing", SourceType::OS2Listing,
                   kOS2Heading + OS2Line("Song One.MP3") + "|" + OS2Line("two.mp3") + "|",
                   "File1=D:\\MUSIC\\Song One.MP3|File2=D:\\MUSIC\\two.mp3|", 2, ""},
        ReaderCase{"OS2FileBeforeDirectory", SourceType::OS2Listing, OS2Line("a.mp3") + "|", "File1=\\a.mp3|", 1, ""},
        ReaderCase{"OS2SkipsSummaryHeadingsAndFolders", SourceType::OS2Listing,
                   "|  12 file(s)|Volume in drive D|" + kOS2Heading + OS2Line("<DIR>  sub") + "|" + OS2Line("a.mp3") + "|",
                   "File1=D:\\MUSIC\\a.mp3|", 1, ""},
        ReaderCase{"OS2ShortLineGivesEmptyName", SourceType::OS2Listing, kOS2Heading + " 1-02-98  10:00a|",
                   "File1=D:\\MUSIC\\|", 1, " * WARNING: 1 File does not have default .mp3-extension !"},
        ReaderCase{"OS2DirectoryAtLineStart", SourceType::OS2Listing, ":\\X|" + OS2Line("a.mp3") + "|",
                   "File1=:\\X\\a.mp3|", 1, ""},
        ReaderCase{"OS2EmptySource", SourceType::OS2Listing, "", "", 0, ""},
        ReaderCase{"DosListing", SourceType::DosListing, kDosHeading + DosLine("SONG", "MP3") + "|",
                   "File1=C:\\MUSIC\\SONG.MP3|", 1, ""},
        ReaderCase{"DosWarnsOnceForOneFile", SourceType::DosListing,
                   kDosHeading + DosLine("SONG", "MP3") + "|" + DosLine("README", "TXT") + "|",
                   "File1=C:\\MUSIC\\SONG.MP3|File2=C:\\MUSIC\\README.TXT|", 2,
                   " * WARNING: 1 File does not have default .mp3-extension !"},
        ReaderCase{"DosExtensionOnlyInCapitals", SourceType::DosListing,
                   kDosHeading + DosLine("a", "mp3") + "|" + DosLine("NOEXT", "") + "|",
                   "File1=C:\\MUSIC\\a.mp3|File2=C:\\MUSIC\\NOEXT.   |", 2,
                   " * WARNING: 2 Files do not have default .mp3-extension !"},
        ReaderCase{"DosSkipsHeadingsFoldersAndEmptyLines", SourceType::DosListing,
                   " Volume in drive C||" + kDosHeading + DosLine("SUB", "<DIR>") + "|" + DosLine("A", "MP3") + "|",
                   "File1=C:\\MUSIC\\A.MP3|", 1, ""},
        ReaderCase{"DosLineWithoutBlank", SourceType::DosListing, "SONGMP3|", "File1=\\.|", 1,
                   " * WARNING: 1 File does not have default .mp3-extension !"},
        ReaderCase{"DosEmptySource", SourceType::DosListing, "", "", 0, ""}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST(ListmendConvertSource, ShowsModeLineAndCountsLinesInTheProgress) {
    std::stringbuf source("a\r\n#b\r\nc\r\n");
    std::stringbuf destination;
    std::ostringstream screen;
    Console console(screen, false);
    LineReader reader(source);
    PlaylistWriter writer(destination);

    // The source has three lines, one of them a comment that Beta2 skips. The count must still
    // reach 3, since it follows the lines read and not the entries written.
    ConvertSource(SourceType::Beta2, reader, writer, console);
    console.EndProgressLine();

    EXPECT_EQ(screen.str(), "\n Mode: Zephtun beta2 -> zephTUN\n\n Working on line : 3\n");
}

TEST(ListmendConvertSource, KnowsWhichTypesHaveAReader) {
    // These five types are the ones the table above converts.
    for (const SourceType type : {SourceType::WinAmp, SourceType::AudioRiver, SourceType::OS2Listing,
                                  SourceType::DosListing, SourceType::Beta2}) {
        EXPECT_TRUE(HasReader(type));
    }
    // These types are known by name but cannot be converted, so a caller has to ask HasReader
    // before it calls ConvertSource.
    for (const SourceType type : {SourceType::Fat32, SourceType::Ntfs, SourceType::Ext2fs, SourceType::FourOS2}) {
        EXPECT_FALSE(HasReader(type));
    }
}

}  // namespace
}  // namespace listmend
