/*
 * Checks how one command-line argument is read: as a keyword with a name and perhaps a value, or
 * as a file name to be completed to a full path. ParseKeywordArgument makes the first decision,
 * and its empty result means a file name; FileArgumentPath does the completing. The cases work on
 * plain strings, need no running host and do not depend on each other.
 */
#include <gtest/gtest.h>
#include <string>

#include "main_window/arguments.h"

namespace {

TEST(ParseKeywordArgument, SplitsNameAndValueOrTellsAFileName) {
    struct Case {
        std::string argument;
        bool keyword;
        const char* name;
        const char* value;
    };
    // The split is at the first "=", so "-a=b=c" gives "a" and "b=c". "/log/file.mp3" stays a file
    // name although a known name follows the slash, because that name does not end there.
    const Case cases[] = {
        {"-log", true, "log", ""},
        {"-volume=+4", true, "volume", "+4"},
        {"-volume=", true, "volume", ""},
        {"-a=b=c", true, "a", "b=c"},
        {"-Play", true, "Play", ""},  // a keyword, but no known one: ignored later
        {"-", true, "", ""},
        {"-=5", true, "", "5"},
        // "/" starts a keyword only when a known keyword's name follows.
        {"/play", true, "play", ""},
        {"/volume=50", true, "volume", "50"},
        {"/auto-close", true, "auto-close", ""},
        {"/PLAY", false, "", ""},
        {"/home/user/song.mp3", false, "", ""},
        {"/log/file.mp3", false, "", ""},
        {"/", false, "", ""},
        {"song.mp3", false, "", ""},
        {"C:\\MUSIC\\A.MP3", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto keyword = ParseKeywordArgument(c.argument);
        ASSERT_EQ(keyword.has_value(), c.keyword) << c.argument;
        // A file name has no parts to compare, and dereferencing the empty optional would be
        // undefined.
        if (!keyword) continue;
        EXPECT_EQ(keyword->Name.View(), c.name) << c.argument;
        EXPECT_EQ(keyword->Value.View(), c.value) << c.argument;
    }
}

// Each part is cut on its own, after the split: a name of 300 characters does not swallow the
// value behind it.
TEST(ParseKeywordArgument, CutsNameAndValueTo254Characters) {
    const auto keyword = ParseKeywordArgument("-" + std::string(300, 'n') + "=" + std::string(300, 'v'));
    ASSERT_TRUE(keyword);
    EXPECT_EQ(keyword->Name.View(), std::string(254, 'n'));
    EXPECT_EQ(keyword->Value.View(), std::string(254, 'v'));
}

TEST(FileArgumentPath, CompletesRelativeNamesWithTheDirectory) {
    EXPECT_EQ(FileArgumentPath("song.mp3", "/home/user/").View(), "/home/user/song.mp3");
    EXPECT_EQ(FileArgumentPath("sub/song.mp3", "/home/user/").View(), "/home/user/sub/song.mp3");
    EXPECT_EQ(FileArgumentPath("/music/song.mp3", "/home/user/").View(), "/music/song.mp3");
    // Longer than a short text can hold: nothing is cut.
    const std::string deep = "/" + std::string(300, 'd') + "/";
    // The result has 302 + 8 = 310 characters, well beyond the 254 that a keyword's name or value
    // keeps.
    EXPECT_EQ(FileArgumentPath("song.mp3", deep).View(), deep + "song.mp3");
}

}  // namespace
