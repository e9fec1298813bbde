/*
 * Feeds command lines to ParseArguments and compares the outcome with an expected CommandLine,
 * which is a ConversionJob, a UsageRequest or an UnknownType. The table at the end supplies the
 * rows, and GoogleTest turns each row into a separate test that runs the one shared body.
 */
#include "converter/arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace listmend {

namespace {

struct ArgumentCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The views point at string literals in the table, which live as long as the program, so no
    // row can be left with a dangling view.
    std::vector<std::string_view> arguments;
    CommandLine expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

class ListmendParseArgumentsTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ListmendParseArgumentsTest, ReadsTheCommandLine) {
    EXPECT_EQ(ParseArguments(GetParam().arguments), GetParam().expected);
}

ConversionJob Job(SourceType type, std::string source, std::string destination) {
    return ConversionJob{type, std::move(source), std::move(destination)};
}

// Case and a colon after -t make no difference. "-tWinAMPX" still means WinAmp because six
// characters count, and "-tAudioRivr" is reported as AUDIOR, in capitals and cut to six. FAT32
// must not be taken for FAT. Without a type a third argument is ignored, and an empty destination
// is treated like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListmendParseArgumentsTest,
    testing::Values(
        ArgumentCase{"NoArguments", {}, UsageRequest{}},
        ArgumentCase{"OneArgument", {"a.m3u"}, UsageRequest{}},
        ArgumentCase{"FourArguments", {"-tfat", "a", "b", "c"}, UsageRequest{}},
        ArgumentCase{"HelpFirst", {"/?", "x"}, UsageRequest{}},
        ArgumentCase{"TwoFilesAreWinAmp", {"a.m3u", "B.mpl"}, Job(SourceType::WinAmp, "a.m3u", "B.mpl")},
        ArgumentCase{"ThirdIgnoredWithoutType", {"a.m3u", "b.mpl", "c"}, Job(SourceType::WinAmp, "a.m3u", "b.mpl")},
        ArgumentCase{"NamesWithBlanks", {"my list.m3u", "my list.mpl"},
                     Job(SourceType::WinAmp, "my list.m3u", "my list.mpl")},
        ArgumentCase{"TypeWithColon", {"-t:fat", "d.txt", "d.mpl"}, Job(SourceType::DosListing, "d.txt", "d.mpl")},
        ArgumentCase{"TypeUpperCase", {"-TFAT", "d.txt", "d.mpl"}, Job(SourceType::DosListing, "d.txt", "d.mpl")},
        ArgumentCase{"Hpfs", {"-thpfs", "d", "e"}, Job(SourceType::OS2Listing, "d", "e")},
        ArgumentCase{"Beta2", {"-t:Beta2", "d", "e"}, Job(SourceType::Beta2, "d", "e")},
        ArgumentCase{"SixCharactersCount", {"-tWinAMPX", "a", "b"}, Job(SourceType::WinAmp, "a", "b")},
        ArgumentCase{"Fat32ButNoFat", {"-tFAT32", "a", "b"}, Job(SourceType::Fat32, "a", "b")},
        ArgumentCase{"AudioRiverWord", {"-t:AudioRiver", "a", "b"}, Job(SourceType::AudioRiver, "a", "b")},
        ArgumentCase{"AudioRiverKeyword", {"-tauidoriver", "a", "b"}, Job(SourceType::AudioRiver, "a", "b")},
        ArgumentCase{"AudioRiverMisspelt", {"-tAudioRivr", "a", "b"}, UnknownType{"AUDIOR"}},
        ArgumentCase{"UnknownType", {"-tVFAT", "a", "b"}, UnknownType{"VFAT"}},
        ArgumentCase{"EmptyType", {"-t", "a", "b"}, UnknownType{""}},
        ArgumentCase{"EmptyTypeWithColon", {"-T:", "a", "b"}, UnknownType{""}},
        ArgumentCase{"TypeAndOneFile", {"-tfat", "a.txt"}, UsageRequest{}},
        ArgumentCase{"EmptyDestination", {"a.m3u", ""}, UsageRequest{}},
        ArgumentCase{"EmptyDestinationBehindType", {"-tfat", "a.txt", ""}, UsageRequest{}}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace listmend
