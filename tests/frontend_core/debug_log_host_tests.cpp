// The debug log of the real front end: switched on by the keyword "log", never during start-up.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>

#include "core/engine_link.h"
#include "test_host.h"

namespace {

using testhost::ReadLines;
using testhost::TempFolder;
using testhost::TestHost;

// Seconds since local midnight now.
int LocalSecondOfDay() {
    // The result runs from 0 to 86399 on a normal day, the same scale ReadLog uses for its stamps,
    // so the two can be compared directly.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

struct LogEntry {
    int secondOfDay = -1;  // -1: the line has no valid stamp
    std::string text;
};

// A line counts as stamped only if all of it matches and the hour is below 24 and minute and
// second are below 60. The stamp 01:02:03:04 gives 3600 + 120 + 3 = 3723; the hundredths are not
// kept. Other lines stay in the result with their full text and -1, so a damaged line still shows
// up in counts and comparisons.
std::vector<LogEntry> ReadLog(const std::filesystem::path& file) {
    const std::regex stamped(R"((\d\d):(\d\d):(\d\d):(\d\d) - (.*))");
    std::vector<LogEntry> entries;
    for (const std::string& line : ReadLines(file)) {
        std::smatch match;
        LogEntry entry;
        if (std::regex_match(line, match, stamped) && std::stoi(match[1]) < 24 && std::stoi(match[2]) < 60 &&
            std::stoi(match[3]) < 60) {
            entry.secondOfDay = std::stoi(match[1]) * 3600 + std::stoi(match[2]) * 60 + std::stoi(match[3]);
            entry.text = match[5];
        } else {
            entry.text = line;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> Texts(const std::vector<LogEntry>& entries) {
    std::vector<std::string> texts;
    for (const LogEntry& entry : entries) texts.push_back(entry.text);
    return texts;
}

class DebugLogOfTheFrontEnd : public ::testing::Test {
protected:
    // A test's own TestHost is a local variable, so it is gone before this folder is.
    TempFolder folder;
};

// Four events that could write a line are tried, the last after Close. The file must be absent at
// the end, not merely empty.
TEST_F(DebugLogOfTheFrontEnd, WithoutTheKeywordNoFileIsTouched) {
    TestHost host;
    ASSERT_TRUE(host.Start());
    host.HandOver({"-volume=50"});
    host.DebugWindow("a line of the player");
    host.Post(GUIM_STOP);
    ASSERT_TRUE(host.RunUntilIdle());
    EXPECT_EQ(host.Close(), 0u);
    host.DebugWindow("after shutdown");
    EXPECT_FALSE(std::filesystem::exists(folder.LogFile()));
}

// With the keyword among the start arguments the file exists but is still empty after Start. The
// single line found later was therefore written during Close.
TEST_F(DebugLogOfTheFrontEnd, StartupIsNeverLogged) {
    TestHost host({.arguments = {testhost::PlayerPath(), "-log"}});
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(std::filesystem::exists(folder.LogFile()));
    EXPECT_TRUE(ReadLines(folder.LogFile()).empty());
    EXPECT_EQ(host.Close(), 0u);
    const std::vector<LogEntry> log = ReadLog(folder.LogFile());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(std::regex_match(log[0].text, std::regex(R"(Memory used = \d+ bytes)"))) << log[0].text;
}

TEST_F(DebugLogOfTheFrontEnd, ALaterLogKeywordEmptiesTheFileAndLogsFromThere) {
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // the host starts.
    std::ofstream(folder.LogFile()) << "a line of an earlier run\r\n";
    const int before = LocalSecondOfDay();
    TestHost host;
    ASSERT_TRUE(host.Start());
    host.DebugWindow("dropped: logging is off");
    // The keyword stands before the volume, so the volume order that follows is already logged, as
    // qel_msg(7, 55).
    host.HandOver({"-log", "-volume=50"});
    ASSERT_TRUE(host.RunUntilIdle());
    host.DebugWindow("hello from the player");
    host.Post(GUIM_STOP);
    ASSERT_TRUE(host.RunUntilIdle());
    // With acquiring made to fail, the arguments message below leads to the SM_FAILURE line.
    host.SetAcquireFails(true);
    host.Post(GUIM_ARGS, MPFROMLONG(0));
    ASSERT_TRUE(host.RunUntilIdle());
    EXPECT_EQ(host.Close(), 0u);
    const int after = LocalSecondOfDay();

    const std::vector<LogEntry> log = ReadLog(folder.LogFile());
    const std::vector<std::string> texts = Texts(log);
    ASSERT_EQ(texts.size(), 7u) << ::testing::PrintToString(texts);
    // The last line holds a byte count that differs from run to run, so it is left out here and
    // matched by pattern below.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end() - 1),
              (std::vector<std::string>{"Sending qel_msg(7, 55)", "qel_msg returned",
                                        "Debug_Window - hello from the player", "Receiving GUIM_STOP",
                                        "GUIM_STOP processing done", "Debug_Window - SM_FAILURE"}));
    EXPECT_TRUE(std::regex_match(texts.back(), std::regex(R"(Memory used = \d+ bytes)"))) << texts.back();
    for (const LogEntry& entry : log) {
        ASSERT_GE(entry.secondOfDay, 0) << entry.text;
        // A run from 23:59:59 to 00:00:01 gives before = 86399 and after = 1. No stamp could lie
        // between those, so only its validity is checked then.
        if (before <= after) {  // not across midnight
            EXPECT_GE(entry.secondOfDay, before) << entry.text;
            EXPECT_LE(entry.secondOfDay, after) << entry.text;
        }
    }
}

}  // namespace
