/*
 * Pins down how LineReader cuts a byte stream into lines: which bytes end a line, what ends the
 * input and how long a line may get. The table rows go through ReadAllLines, which drives the
 * reader the way a caller should, asking AtEnd before each ReadLine. The last test leaves that
 * order on purpose and reads past the end.
 */
#include "converter/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace listmend {
namespace {

using namespace std::string_literals;

std::vector<std::string> ReadAllLines(const std::string& bytes) {
    std::stringbuf source(bytes);
    LineReader reader(source);
    std::vector<std::string> lines;
    std::string line;
    // AtEnd is asked first, so "one\r\n" gives one line without an empty one behind it, and empty
    // input gives no line.
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ListmendLineReaderTest : public testing::TestWithParam<LineCase> {};

TEST_P(ListmendLineReaderTest, SplitsLikeDosTextFiles) {
    EXPECT_EQ(ReadAllLines(GetParam().bytes), GetParam().lines);
}

// The letter changes exactly at the limit of 255, so a cut one character too late would let a b
// through.
const std::string k300 = std::string(255, 'a') + std::string(45, 'b');

// CR LF counts as one line end, but LF CR as two. Ctrl-Z ends the input even inside a line, and
// the part before it is kept. Rows with NUL bytes need the s suffix, because a plain literal would
// be cut at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListmendLineReaderTest,
    testing::Values(
        LineCase{"Empty", "", {}},
        LineCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        LineCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
        LineCase{"CrAlone", "one\rtwo\r", {"one", "two"}},
        LineCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
        LineCase{"LfAloneEndsALine", "a\nb\r\n\nc\r\n", {"a", "b", "", "c"}},
        LineCase{"OnlyOneLfBelongsToCr", "a\r\n\nb", {"a", "", "b"}},
        LineCase{"LfOnly", "a\nb\nc\n", {"a", "b", "c"}},
        LineCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
        LineCase{"CtrlZEndsInput", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
        LineCase{"CtrlZAfterLineEnd", "one\r\n\x1A\r\ntwo", {"one"}},
        LineCase{"NulBytesKept", "a\0b\r\n\0\r\n"s, {"a\0b"s, "\0"s}},
        LineCase{"LongLineCutRestSkipped", k300 + "\r\nnext\r\n", {std::string(255, 'a'), "next"}},
        LineCase{"LongLfLineCutRestSkipped", k300 + "\nnext\n", {std::string(255, 'a'), "next"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(ListmendLineReader, ReadingPastTheEndGivesEmptyLines) {
    std::stringbuf source("x");
    LineReader reader(source);
    // Starts with old text to show that ReadLine replaces the string instead of appending to it.
    std::string line = "stale";
    reader.ReadLine(line);
    EXPECT_EQ(line, "x");
    EXPECT_TRUE(reader.AtEnd());
    reader.ReadLine(line);
    EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace listmend
