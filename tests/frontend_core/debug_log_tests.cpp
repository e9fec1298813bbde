/*
 * Tests the debug log by calling its functions directly and reading back the file they write. The
 * file tests share a fixture that gives each one a temporary folder and turns the global DebugLog
 * switch on, then off again afterwards. They cover the exact bytes of a line, emptying the file,
 * lines from the engine, several threads writing at once and the memory line. The stamp format and
 * the memory figure need no file and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/debug_log.h"
#include "temp_folder.h"

namespace {

using testhost::ReadBytes;
using testhost::ReadLines;

TEST(LogStamp, PadsEveryFieldToTwoDigits) {
    struct Case {
        BYTE hours, minutes, seconds, hundredths;
        const char* stamp;
    };
    const Case cases[] = {
        {9, 5, 3, 7, "09:05:03:07 - "},
        {0, 0, 0, 0, "00:00:00:00 - "},
        {23, 59, 59, 99, "23:59:59:99 - "},
        {14, 3, 7, 45, "14:03:07:45 - "},
    };
    for (const Case& c : cases) {
        DATETIME now;
        now.hours = c.hours;
        now.minutes = c.minutes;
        now.seconds = c.seconds;
        now.hundredths = c.hundredths;
        EXPECT_EQ(LogStamp(now).View(), c.stamp);
    }
}

const std::regex kLinePattern(R"(\d\d:\d\d:\d\d:\d\d - (.*))");

// The texts of the log's lines without their stamps; a line without a stamp stays whole.
std::vector<std::string> LoggedTexts(const std::filesystem::path& file) {
    std::vector<std::string> texts;
    for (const std::string& line : ReadLines(file)) {
        std::smatch match;
        // The added prefix makes an unstamped line differ from the expected texts, so a comparison
        // fails and shows the line itself.
        texts.push_back(std::regex_match(line, match, kLinePattern) ? match[1].str() : "unstamped: " + line);
    }
    return texts;
}

// DebugLog is global, so without the reset in TearDown a later test in the same process would
// start with logging on.
class DebugLogFile : public ::testing::Test {
protected:
    void SetUp() override { DebugLog = true; }
    void TearDown() override { DebugLog = false; }
    testhost::TempFolder folder;
};

TEST_F(DebugLogFile, AppendsStampedLinesEndedByCrLf) {
    LogLine("first");
    LogLine("second line");
    // The raw bytes are matched as a whole, so the line ends are checked too and nothing may stand
    // before, between or after the two lines.
    const std::string bytes = ReadBytes(folder.LogFile());
    EXPECT_TRUE(std::regex_match(bytes, std::regex(R"(\d\d:\d\d:\d\d:\d\d - first\r\n\d\d:\d\d:\d\d:\d\d - second line\r\n)")))
        << bytes;
}

TEST_F(DebugLogFile, AppendingRemovesAnEndOfFileMark) {
    // Binary mode writes the bytes exactly as given. If the mark stayed, it would stand in front
    // of the new line's stamp and that line would no longer match the pattern.
    std::ofstream(folder.LogFile(), std::ios::binary) << "old\r\n\x1a";
    LogLine("new");
    EXPECT_EQ(ReadLines(folder.LogFile()).front(), "old");
    EXPECT_EQ(LoggedTexts(folder.LogFile()).back(), "new");
    EXPECT_EQ(ReadBytes(folder.LogFile()).find('\x1a'), std::string::npos);
}

// The first reset finds no file and has to create one; the second finds a line and has to drop it.
TEST_F(DebugLogFile, ResetEmptiesOrCreatesTheFile) {
    ResetLog();
    ASSERT_TRUE(std::filesystem::exists(folder.LogFile()));
    EXPECT_EQ(std::filesystem::file_size(folder.LogFile()), 0u);
    LogLine("kept away");
    ResetLog();
    EXPECT_EQ(std::filesystem::file_size(folder.LogFile()), 0u);
}

TEST_F(DebugLogFile, EngineLinesCountOnlyWhileLoggingIsOn) {
    DebugLog = false;
    LogFromEngine(1, "before");
    EXPECT_FALSE(std::filesystem::exists(folder.LogFile()));
    DebugLog = true;
    LogFromEngine(1, "after");
    LogFromEngine(0, "SM_FAILURE");
    // A null text still gives a line, with nothing after the prefix.
    LogFromEngine(1, nullptr);
    EXPECT_EQ(LoggedTexts(folder.LogFile()),
              (std::vector<std::string>{"Debug_Window - after", "Debug_Window - SM_FAILURE", "Debug_Window - "}));
}

TEST_F(DebugLogFile, LinesFromManyThreadsStayWhole) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 150;
    std::vector<std::thread> engineThreads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        engineThreads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) LogFromEngine(1, ("thread " + std::to_string(t) + " line " + std::to_string(i)).c_str());
        });
    }
    // This thread writes through LogLine while the others use LogFromEngine, so both ways into the
    // file compete with each other.
    for (int i = 0; i < kLinesEach; ++i) LogLine("ui line " + std::to_string(i));
    // The file may be read only after every writer has ended; a thread still joinable when
    // destroyed would also end the program.
    for (std::thread& thread : engineThreads) thread.join();

    const std::vector<std::string> texts = LoggedTexts(folder.LogFile());
    // Four engine threads and this one write 150 lines each, so 5 * 150 = 750 lines are due.
    ASSERT_EQ(texts.size(), static_cast<std::size_t>((kThreads + 1) * kLinesEach));
    std::vector<int> next(kThreads, 0);
    int nextUi = 0;
    // One digit is enough for threads 0 to 3. With more than ten threads the pattern would miss
    // some, and their lines would be taken for UI lines.
    const std::regex enginePattern(R"(Debug_Window - thread (\d) line (\d+))");
    for (const std::string& text : texts) {
        std::smatch match;
        if (std::regex_match(text, match, enginePattern)) {
            // Each thread's lines arrive whole and in their own order.
            EXPECT_EQ(std::stoi(match[2].str()), next[std::stoi(match[1].str())]++) << text;
        } else {
            EXPECT_EQ(text, "ui line " + std::to_string(nextUi++));
        }
    }
}

TEST_F(DebugLogFile, MemoryLineNamesTheBytesInUse) {
    LogMemory();
    const std::vector<std::string> texts = LoggedTexts(folder.LogFile());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(std::regex_match(texts[0], std::regex(R"(Memory used = \d+ bytes)"))) << texts[0];
    // With logging off the second call must add nothing, so the count stays at one.
    DebugLog = false;
    LogMemory();
    EXPECT_EQ(LoggedTexts(folder.LogFile()).size(), 1u);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZEPHTUN_OWN_HEAP 1
#endif

TEST(MemoryInUse, FollowsWhatIsHeld) {
#ifdef ZEPHTUN_OWN_HEAP
    GTEST_SKIP() << "the sanitizer's allocator keeps the C library's heap statistics empty";
#else
    const std::uint64_t before = MemoryInUse();
    // The block is 4 MiB, 4194304 bytes, and is held across the second reading so that the figure
    // has to rise by at least that much.
    auto held = std::make_unique<char[]>(4 << 20);
    held[0] = 1;
    const std::uint64_t holding = MemoryInUse();
    EXPECT_GE(holding, before + (4u << 20));
    held.reset();
    // Only 3 MiB of the 4 must be seen to go, which leaves 1 MiB of room for other changes in the
    // heap.
    EXPECT_LT(MemoryInUse(), holding - (3u << 20));
#endif
}

}  // namespace
