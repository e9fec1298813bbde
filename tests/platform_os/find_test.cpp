/*
 * Checks directory searches, from DosFindFirst over DosFindNext to DosFindClose, and the wildcard
 * rules of pm::os::MaskMatches. The DosFind fixture fills a new directory with the same files for
 * each of its tests; FindAll walks a search to its end and FindOne takes its first entry. A handle
 * variable starts as HDIR_CREATE to ask for a new search handle, and a successful first call
 * replaces it with the one that the later calls need. Names are compared as sets, because a
 * directory has no fixed order.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "os/mask.h"
#include "pm/dos.h"
#include "temp_dir.h"

namespace {

using Names = std::set<std::string>;

// All names a search finds, one entry per call as the playlist scan asks for them.
Names FindAll(const std::string& pattern, ULONG attribute) {
    Names names;
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 entry;
    // Goes both ways: the number of entries wanted on the way in, the number delivered on the way
    // out. It is set again before each further call.
    ULONG count = 1;
    APIRET rc = DosFindFirst(pattern.c_str(), &dir, attribute, &entry, sizeof entry, &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(entry.cchName, std::strlen(entry.achName));
        names.insert(entry.achName);
        count = 1;
        rc = DosFindNext(dir, &entry, sizeof entry, &count);
    }
    // Any error ends the loop, but only this one means that the search ran to its end. A search
    // without a match reports it from the first call.
    EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
    // Still HDIR_CREATE when nothing matched; there is no handle to close then.
    if (dir != HDIR_CREATE) {
        EXPECT_EQ(DosFindClose(dir), NO_ERROR);
    }
    return names;
}

// Returns only the first match, so the pattern should name a single entry. The handle is closed at
// once because the result is a copy.
FILEFINDBUF3 FindOne(const std::string& pattern, ULONG attribute) {
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 entry;
    ULONG count = 1;
    EXPECT_EQ(DosFindFirst(pattern.c_str(), &dir, attribute, &entry, sizeof entry, &count, FIL_STANDARD), NO_ERROR);
    DosFindClose(dir);
    return entry;
}

class DosFind : public ::testing::Test {
protected:
    void SetUp() override {
        // The names cover both cases of an extension, no extension and a leading dot. The two with
        // a slash also create the folders "sub" and ".hiddendir". Each file holds 5 bytes, which
        // the size check relies on.
        for (const char* name : {"a.mp3", "b.MP3", "c.txt", "noext", ".hidden", "sub/x.mp3", ".hiddendir/y.mp3"}) {
            dir_.Write(name, "12345");
        }
    }
    std::string Pattern(const std::string& mask) const { return dir_ / mask; }
    TempDir dir_;
};

TEST_F(DosFind, MasksAndKindsSelectEntries) {
    const Names files = {"a.mp3", "b.MP3", "c.txt", "noext"};
    const Names folders = {".", "..", "sub"};
    Names everything = files;
    everything.insert(folders.begin(), folders.end());
    everything.insert({".hidden", ".hiddendir"});
    Names filesAndFolders = files;
    filesAndFolders.insert(folders.begin(), folders.end());
    struct Case {
        const char* mask;
        ULONG attribute;
        Names expected;
    };
    // The attribute adds kinds to the normal files and does not narrow the search to them:
    // FILE_DIRECTORY brings folders in addition to files. A hidden folder needs both flags, so
    // FILE_HIDDEN alone finds ".hidden" but not ".hiddendir". Masks respect case, and "*.*" also
    // takes "noext", which has no dot.
    const Case cases[] = {
        {"*", FILE_NORMAL, files},
        {"*.*", FILE_NORMAL, files},
        {"*", FILE_DIRECTORY, filesAndFolders},
        {"*.*", FILE_DIRECTORY, filesAndFolders},
        {"*", FILE_DIRECTORY | FILE_HIDDEN, everything},
        {"*", FILE_HIDDEN, {"a.mp3", "b.MP3", "c.txt", "noext", ".hidden"}},
        {"*.mp3", FILE_DIRECTORY, {"a.mp3"}},
        {"*.MP3", FILE_NORMAL, {"b.MP3"}},
        {"?.*", FILE_NORMAL, {"a.mp3", "b.MP3", "c.txt"}},
        {"noext.*", FILE_NORMAL, {"noext"}},
        {"c.txt", FILE_NORMAL, {"c.txt"}},
        {"s*", FILE_DIRECTORY, {"sub"}},
        {"s*", FILE_NORMAL, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindAll(Pattern(c.mask), c.attribute), c.expected) << c.mask << " with attributes " << c.attribute;
    }
}

TEST_F(DosFind, EntriesCarryAttributesSizeAndLocalDate) {
    // 2021-03-04 05:06:08 local time.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 stand for March 2021.
    local.tm_year = 121;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 8;
    // Lets mktime find out whether daylight saving time applies on that day.
    local.tm_isdst = -1;
    const struct timespec stamps[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Pattern("a.mp3").c_str(), stamps, 0), 0);

    const FILEFINDBUF3 song = FindOne(Pattern("a.mp3"), FILE_NORMAL);
    EXPECT_EQ(song.cbFile, 5u);
    EXPECT_EQ(song.attrFile, FILE_ARCHIVED);
    EXPECT_EQ(song.fdateLastWrite.day, 4);
    EXPECT_EQ(song.fdateLastWrite.month, 3);
    // Years are stored from 1980, so 2021 becomes 41. Seconds are stored in steps of two, so the 8
    // set above is read back as 4; an odd second could not be represented.
    EXPECT_EQ(song.fdateLastWrite.year, 2021 - 1980);
    EXPECT_EQ(song.ftimeLastWrite.hours, 5);
    EXPECT_EQ(song.ftimeLastWrite.minutes, 6);
    EXPECT_EQ(song.ftimeLastWrite.twosecs, 4);

    EXPECT_EQ(FindOne(Pattern("sub"), FILE_DIRECTORY).attrFile, FILE_DIRECTORY);
    EXPECT_EQ(FindOne(Pattern(".hidden"), FILE_HIDDEN).attrFile, FILE_ARCHIVED | FILE_HIDDEN);
    // Only the hidden bit is looked at: the leading dot that hides other names must not count for
    // "..".
    EXPECT_EQ(FindOne(Pattern(".."), FILE_DIRECTORY).attrFile & FILE_HIDDEN, 0u) << "\"..\" is no hidden entry";
    ::chmod(Pattern("c.txt").c_str(), 0444);
    EXPECT_EQ(FindOne(Pattern("c.txt"), FILE_NORMAL).attrFile, FILE_ARCHIVED | FILE_READONLY);
}

// Four files match but the buffer holds three, so the first call fills it and the second brings
// the last one.
TEST_F(DosFind, SeveralEntriesPerCallAreChained) {
    FILEFINDBUF3 entries[3];
    HDIR dir = HDIR_CREATE;
    ULONG count = 10;  // more than fits: the buffer limits the count
    ASSERT_EQ(DosFindFirst(Pattern("*").c_str(), &dir, FILE_NORMAL, entries, sizeof entries, &count, FIL_STANDARD), NO_ERROR);
    ASSERT_EQ(count, 3u);
    // The distance in bytes from one entry to the next; 0 marks the last. Here each step is
    // exactly one structure, which is why the buffer can be read as an array.
    EXPECT_EQ(entries[0].oNextEntryOffset, sizeof(FILEFINDBUF3));
    EXPECT_EQ(entries[1].oNextEntryOffset, sizeof(FILEFINDBUF3));
    EXPECT_EQ(entries[2].oNextEntryOffset, 0u);
    Names names = {entries[0].achName, entries[1].achName, entries[2].achName};
    count = 3;
    ASSERT_EQ(DosFindNext(dir, entries, sizeof entries, &count), NO_ERROR);
    ASSERT_EQ(count, 1u);
    names.insert(entries[0].achName);
    EXPECT_EQ(names, (Names{"a.mp3", "b.MP3", "c.txt", "noext"}));
    count = 3;
    EXPECT_EQ(DosFindNext(dir, entries, sizeof entries, &count), ERROR_NO_MORE_FILES);

    // The open handle can start a new search.
    count = 1;
    // dir holds an open handle here and not HDIR_CREATE, so the search starts over on that handle.
    // A single close ends it, and a second close is refused.
    ASSERT_EQ(DosFindFirst(Pattern("c.*").c_str(), &dir, FILE_NORMAL, entries, sizeof entries, &count, FIL_STANDARD),
              NO_ERROR);
    EXPECT_STREQ(entries[0].achName, "c.txt");
    EXPECT_EQ(DosFindClose(dir), NO_ERROR);
    EXPECT_EQ(DosFindClose(dir), ERROR_INVALID_HANDLE);
}

TEST_F(DosFind, Failures) {
    FILEFINDBUF3 entry;
    HDIR dir = HDIR_CREATE;
    ULONG count = 1;
    // A missing folder and a mask without matches are different failures: the first is a wrong
    // path, the second an ordinary empty result.
    EXPECT_EQ(DosFindFirst(Pattern("none/*").c_str(), &dir, FILE_NORMAL, &entry, sizeof entry, &count, FIL_STANDARD),
              ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst(Pattern("*.wav").c_str(), &dir, FILE_NORMAL, &entry, sizeof entry, &count, FIL_STANDARD),
              ERROR_NO_MORE_FILES);
    EXPECT_EQ(dir, HDIR_CREATE) << "a search that found nothing hands out no handle";
    EXPECT_EQ(count, 0u);
    // The search before set count to 0, so it has to ask for one entry again.
    count = 1;
    // One byte less than a single entry needs.
    EXPECT_EQ(DosFindFirst(Pattern("*").c_str(), &dir, FILE_NORMAL, &entry, sizeof entry - 1, &count, FIL_STANDARD),
              ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosFindFirst(Pattern("*").c_str(), &dir, FILE_NORMAL, &entry, sizeof entry, &count, FIL_QUERYFULLNAME),
              ERROR_INVALID_LEVEL);
    EXPECT_EQ(DosFindNext(HDIR{12345}, &entry, sizeof entry, &count), ERROR_INVALID_HANDLE);
}

TEST(DosFindRoot, RootHasNoDotEntries) {
    const Names names = FindAll("/*", FILE_DIRECTORY | FILE_HIDDEN);
    EXPECT_FALSE(names.contains("."));
    EXPECT_FALSE(names.contains(".."));
    // Shows that the search did list the root, since an empty result would pass the two checks
    // above as well.
    EXPECT_TRUE(names.contains("tmp"));
}

TEST(MaskMatches, Wildcards) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    // A final ".*" also accepts a name without extension: "song.*" takes "song" but not "songs".
    // "\xC3\xA9" is one character in two UTF-8 bytes, so one "?" covers it and two do not. A "?"
    // needs a character, a "*" does not. The last row, with several stars before a letter that
    // never comes, would take very long in a matcher that tries each way to share the name among
    // the stars.
    const Case cases[] = {
        {"*", "anything", true},       {"*", "", true},
        {"*.mp3", "a.mp3", true},      {"*.mp3", "a.mp3.txt", false},
        {"*.mp3", "song.MP3", false},  {"*.*", "noext", true},
        {"a*b*c", "aXbYbZc", true},    {"a*b*c", "aXbYbZ", false},
        {"?", "\xC3\xA9", true},       {"??", "\xC3\xA9", false},
        {"song.*", "song", true},      {"song.*", "songs", false},
        {"x?z", "xyz", true},          {"x?z", "xz", false},
        {"****a", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(pm::os::MaskMatches(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

}  // namespace
