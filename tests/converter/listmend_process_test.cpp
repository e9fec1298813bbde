// Runs the built listmend program over a table of command lines and sources, and checks what
// it writes to standard output (redirected, so without escape sequences), its exit code and
// the destination file byte for byte.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"

namespace listmend {
namespace {

using namespace std::string_literals;

// The exit code stays -1 when the program could not be started or was ended by a signal, a value
// that no normal exit can produce.
struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

// Runs the program in folder with stdout on a pipe; a run that does not end in time fails.
// A file size limit above 0 makes writes beyond it fail, as on a full disk.
ProcessResult RunListmendProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                                 rlim_t fileSizeLimit) {
    std::array<int, 2> pipeEnds{};
    if (::pipe(pipeEnds.data()) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    std::string program = LISTMEND_PROGRAM;
    std::vector<char*> argv{program.data()};
    // execv wants pointers to writable characters, so the arguments are copied. The copies must
    // stay alive and the vector must not grow afterwards, since argv points into its strings.
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);

    // The argument list is complete before the fork, so the child only has to set up its
    // descriptors and limits and start the program.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        // Both the limit and an ignored signal survive execv. Without ignoring SIGXFSZ the first
        // write beyond the limit would kill the program; with it, the write returns an error that
        // the program has to handle.
        if (fileSizeLimit > 0) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
        }
        // Changing the folder first makes relative names such as "a.m3u" or "." refer to the
        // test's folder. It also means that a relative program path would be looked up there. If
        // either call fails, _exit leaves with 127 and does not run the exit handlers inherited
        // from the test process.
        if (::chdir(folder.c_str()) == 0) {
            ::execv(program.c_str(), argv.data());
        }
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ProcessResult result;
    if (child < 0) {
        ::close(pipeEnds[0]);
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }

    // A steady clock is used so that a change of the system time cannot shorten or stretch the 60
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::array<char, 4096> chunk{};
    // Output is drained while the program runs. Waiting for its exit first could lock up both
    // sides once the pipe is full.
    for (;;) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        // poll waits at most 1000 milliseconds, so the deadline is looked at about once a second
        // even when the program prints nothing.
        if (std::chrono::steady_clock::now() > deadline || ::poll(&readable, 1, 1000) < 0) {
            ADD_FAILURE() << "listmend did not end in time";
            ::kill(child, SIGKILL);
            // Only the loop is left here: the killed child is still collected by waitpid below,
            // and its exit code becomes -1.
            break;
        }
        // No event means that poll timed out. A closed pipe does set an event, so the end of the
        // output goes on to read.
        if (readable.revents == 0) {
            continue;
        }
        const ssize_t count = ::read(pipeEnds[0], chunk.data(), chunk.size());
        // read returns 0 once no process holds the write end any more. That is why the parent
        // closes its own copy after the fork; otherwise the end would never be seen.
        if (count <= 0) {
            break;
        }
        result.output.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status exists only after a normal exit, so a run ended by a signal is reported as
    // -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string kBanner = "\n LISTMEND \xE2\x88\x99 Version 0.20\n The Playlist converter for Zephtun\n";

const std::string kUsage =
    "\n"
    " Usage: LISTMEND <-t[:]TYPE> <SOURCE> <DEST>\n"
    "\n"
    " TYPE: WinAMP       Source is a WinAMP-Playlist V1.7 or later (default)\n"
    "       Beta2        Source is an old (beta2) Playlist of Zephtun\n"
    "       AudioRiver   Source is an AudioRiver-Playlist\n"
    "       HPFS         Source is a HPFS-directory capture\n"
    "                    (The OS/2-drivers for vFat/vfat32 emulate the hpfs-style !)\n"
    "       FAT          Source is a FAT-directory capture\n"
    "\n"
    "     features to come: \n"
    "       4OS2         Source is a hpfs output in 4os/2-format\n"
    "       VFAT         Source is a Windows95 (vfat,vfat32) directory capture\n"
    "       NTFS         Source is a WindowsNT (ntfs only!) directory capture\n"
    "       EXT2FS       Source is a Linux-EXT2FS-directory capture\n"
    "\n"
    " <SOURCE> and <DEST> have to be valid files, no shortcuts in this release.\n"
    "\n";

// Builds the screen text of a successful run behind the banner. The number is the last line count
// shown, not the number of entries, and a warning is followed by an empty line. With 5 and a
// warning, " Working on line : 5" is followed by the warning, the empty line and " Converting
// done."
std::string Converted(const std::string& mode, int lines, const std::string& warning = "") {
    return "\n Mode: " + mode + " -> zephTUN\n\n Working on line : " + std::to_string(lines) + "\n" +
           (warning.empty() ? "" : warning + "\n\n") + " Converting done.\n";
}

// Entries are numbered from 1 and lines end in CR LF whatever the source used. A list holding only
// "x" gives [PLAYLIST], File1=x and NumberOfEntries=1.
std::string Playlist(const std::vector<std::string>& entries) {
    std::string bytes = "[PLAYLIST]\r\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bytes += "File" + std::to_string(i + 1) + "=" + entries[i] + "\r\n";
    }
    return bytes + "NumberOfEntries=" + std::to_string(entries.size()) + "\r\n";
}

// One run of the program. The last three members have defaults, so a row for a refused command
// line can stop after the output and still demands that b.mpl was not created.
struct ProcessCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // put into the folder first
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;  // behind the banner
    std::string destination = "b.mpl";
    std::optional<std::string> destinationBytes = std::nullopt;  // nullopt: must not exist
    rlim_t fileSizeLimit = 0;
};

const std::pair<std::string, std::string> kSource{"a.m3u", "C:\\A.MP3\r\nC:\\B.MP3\r\n"};
// Five lines, which is the count the progress must reach, though only two of them name files.
// "Song One.Mp3" passes as an mp3 despite its mixed case, so the warning counts cover.jpg alone.
const std::string kHpfs =
    " Directory of D:\\MUSIC\r\n"
    "\r\n"
    " 1-02-98  10:00a       4096      0      Song One.Mp3\r\n"
    " 1-02-98  10:00a        512      0      cover.jpg\r\n"
    "  2 file(s)\r\n";
// The <DIR> line is skipped and three files remain. README.TXT and NOEXT lack the extension, which
// gives the warning for 2 files. NOEXT comes out as "NOEXT." with three blanks, because the
// extension columns are copied as they are.
const std::string kFat =
    " Directory of C:\\MUSIC\r\n"
    "SUB          <DIR>     01-02-98  10:00a\r\n"
    "SONG     MP3      4096 01-02-98  10:00a\r\n"
    "README   TXT       100 01-02-98  10:00a\r\n"
    "NOEXT              100 01-02-98  10:00a\r\n";
// A list whose playlist is far longer than kWriteLimit.
constexpr rlim_t kWriteLimit = 100000;
// From number 10000 on, an entry such as "File10000=C:\\10000.MP3" takes 24 bytes with its CR LF.
// Those 10001 entries alone make 240024 bytes, well above the limit of 100000, so the write is
// certain to fail.
const std::string kLongList = [] {
    std::string list;
    for (int i = 1; i <= 20000; ++i) {
        list += "C:\\" + std::to_string(i) + ".MP3\r\n";
    }
    return list;
}();
const std::string kWarningOne = " * WARNING: 1 File does not have default .mp3-extension !";
const std::string kWarningTwo = " * WARNING: 2 Files do not have default .mp3-extension !";

void PrintTo(const ProcessCase& c, std::ostream* out) {
    *out << c.name;
}

class ListmendProgramTest : public testing::TestWithParam<ProcessCase> {};

// Puts the source files in place, runs the program once and checks exit code, output and
// destination. The banner is expected in front of the output for refused command lines too.
TEST_P(ListmendProgramTest, Runs) {
    const ProcessCase& c = GetParam();
    TempFolder folder;
    for (const auto& [name, bytes] : c.files) {
        folder.Write(name, bytes);
    }

    const ProcessResult result = RunListmendProgram(folder.Path(), c.arguments, c.fileSizeLimit);

    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.output, kBanner + c.output);
    // For a refused or failed run the destination must be absent, unless the row gives its bytes:
    // then an existing file has to survive unchanged.
    if (c.destinationBytes) {
        EXPECT_EQ(folder.Read(c.destination), *c.destinationBytes);
    } else {
        EXPECT_FALSE(folder.Exists(c.destination));
    }
}

// The exit codes are 0 for success, 10 for usage, 11 for a type that cannot be converted, 20 for
// the source, 21 for an existing destination and 22 for one that cannot be created or written.
// SourceCheckedBeforeDestination has both files wrong and must give 20. In the AudioRiver row the
// progress ends at 1, because the three header lines are not counted. A failed write must leave no
// partial b.mpl behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListmendProgramTest,
    testing::Values(
        ProcessCase{"WinAmp", {kSource}, {"a.m3u", "b.mpl"}, 0, Converted("WinAMP 1.7", 2), "b.mpl",
                    Playlist({"C:\\A.MP3", "C:\\B.MP3"})},
        ProcessCase{"Beta2", {{"a.lst", "# beta2\r\na\r\nb\r\n"}}, {"-t:beta2", "a.lst", "b.mpl"}, 0,
                    Converted("Zephtun beta2", 3), "b.mpl", Playlist({"a", "b"})},
        ProcessCase{"AudioRiver", {{"a.lst", "h1\r\nh2\r\nh3\r\nx.mp3\r\n"}}, {"-tAudioRiver", "a.lst", "b.mpl"}, 0,
                    Converted("AudioRiver/2", 1), "b.mpl", Playlist({"x.mp3"})},
        ProcessCase{"OS2Listing", {{"d.txt", kHpfs}}, {"-thpfs", "d.txt", "b.mpl"}, 0,
                    Converted("OS/2 DIR capture", 5, kWarningOne), "b.mpl",
                    Playlist({"D:\\MUSIC\\Song One.Mp3", "D:\\MUSIC\\cover.jpg"})},
        ProcessCase{"DosListing", {{"d.txt", kFat}}, {"-TFAT", "d.txt", "b.mpl"}, 0,
                    Converted("DOS DIR capture", 5, kWarningTwo), "b.mpl",
                    Playlist({"C:\\MUSIC\\SONG.MP3", "C:\\MUSIC\\README.TXT", "C:\\MUSIC\\NOEXT.   "})},
        ProcessCase{"EmptySource", {{"a.m3u", ""}}, {"a.m3u", "b.mpl"}, 0, Converted("WinAMP 1.7", 1), "b.mpl",
                    Playlist({""})},
        ProcessCase{"LfOnlySourceLineByLine", {{"a.m3u", "/m/a.mp3\n/m/b.mp3\n"}}, {"a.m3u", "b.mpl"}, 0,
                    Converted("WinAMP 1.7", 2), "b.mpl", Playlist({"/m/a.mp3", "/m/b.mp3"})},
        ProcessCase{"LfOnlyBeta2LineByLine", {{"a.lst", "# beta2\na\nb\n"}}, {"-tbeta2", "a.lst", "b.mpl"}, 0,
                    Converted("Zephtun beta2", 3), "b.mpl", Playlist({"a", "b"})},
        ProcessCase{"NulBytesCopied", {{"a.m3u", "a\0b.mp3\r\n\0\r\n"s}}, {"a.m3u", "b.mpl"}, 0,
                    Converted("WinAMP 1.7", 2), "b.mpl", Playlist({"a\0b.mp3"s, "\0"s})},
        ProcessCase{"NamesWithBlanks", {{"my list.m3u", "x\r\n"}}, {"my list.m3u", "my list.mpl"}, 0,
                    Converted("WinAMP 1.7", 1), "my list.mpl", Playlist({"x"})},
        ProcessCase{"UsageAsked", {kSource}, {"/?", "a.m3u"}, 10, kUsage},
        ProcessCase{"UsageOneArgument", {kSource}, {"a.m3u"}, 10, kUsage},
        ProcessCase{"UsageFourArguments", {kSource}, {"-tfat", "a.m3u", "b.mpl", "c"}, 10, kUsage},
        ProcessCase{"UnknownType", {kSource}, {"-tVFAT", "a.m3u", "b.mpl"}, 11, " FATAL: VFAT is an unknown type.\n"},
        ProcessCase{"EmptyType", {kSource}, {"-t", "a.m3u", "b.mpl"}, 11, " FATAL:  is an unknown type.\n"},
        ProcessCase{"TypeStillToCome", {kSource}, {"-tNTFS", "a.m3u", "b.mpl"}, 11, "Feature still to come.. \n"},
        ProcessCase{"SourceMissing", {}, {"nope.m3u", "b.mpl"}, 20, " FATAL: nope.m3u is not a valid path.\n"},
        ProcessCase{"SourceIsAFolder", {}, {".", "b.mpl"}, 20, " FATAL: . is not a valid path.\n"},
        ProcessCase{"SourceIsADevice", {}, {"/dev/zero", "b.mpl"}, 20, " FATAL: /dev/zero is not a valid path.\n"},
        ProcessCase{"SourceCheckedBeforeDestination", {{"b.mpl", "keep"}}, {"nope.m3u", "b.mpl"}, 20,
                    " FATAL: nope.m3u is not a valid path.\n", "b.mpl", "keep"},
        ProcessCase{"DestinationExists", {kSource, {"b.mpl", "keep"}}, {"a.m3u", "b.mpl"}, 21,
                    " FATAL: b.mpl exists in path.\n", "b.mpl", "keep"},
        ProcessCase{"DestinationMissingBehindType", {kSource}, {"-tfat", "a.m3u"}, 10, kUsage},
        ProcessCase{"DestinationEmpty", {kSource}, {"a.m3u", ""}, 10, kUsage},
        ProcessCase{"DestinationCannotBeWritten", {{"a.m3u", kLongList}}, {"a.m3u", "b.mpl"}, 22,
                    "\n Mode: WinAMP 1.7 -> zephTUN\n\n Working on line : 20000\n"
                    " FATAL: b.mpl could not be written.\n",
                    "b.mpl", std::nullopt, kWriteLimit},
        ProcessCase{"DestinationNotCreated", {kSource}, {"a.m3u", "no/b.mpl"}, 22,
                    " FATAL: no/b.mpl is not a valid path.\n", "no/b.mpl"}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return info.param.name; });

// A FIFO as SOURCE would wait for a writer forever; it is refused before DEST is made.
TEST(ListmendProgram, RefusesAFifoAsSource) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.Path() / "a.m3u").c_str(), 0600), 0);

    // Should the program open the FIFO and wait, the deadline in RunListmendProgram turns the hang
    // into a failure.
    const ProcessResult result = RunListmendProgram(folder.Path(), {"a.m3u", "b.mpl"}, 0);

    EXPECT_EQ(result.exitCode, 20);
    EXPECT_EQ(result.output, kBanner + " FATAL: a.m3u is not a valid path.\n");
    EXPECT_FALSE(folder.Exists("b.mpl"));
}

}  // namespace
}  // namespace listmend
