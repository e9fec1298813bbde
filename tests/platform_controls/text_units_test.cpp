// Texts in a font without windows: wrapping to a width, and cutting a line with an ellipsis.
#include <gtest/gtest.h>

#include "controls/common/text_measure.h"
#include "controls/common/wrapped_text.h"

namespace pm::ctl {
namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

TEST(TextUnits, LinesWrapAtBlanksAndLineEnds) {
    const TextMeasure measure(NULLHANDLE);
    const auto lines = WrapLines(measure.Ps(), "one two three four\nfive", measure.Width("one two three"), false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "one two three");
    EXPECT_EQ(lines[1], "four");
    EXPECT_EQ(lines[2], "five");
    EXPECT_EQ(WrapLines(measure.Ps(), "a\n\nb", 500, false).size(), 3u);   // an empty line stays
}

TEST(TextUnits, LongLinesEndInAnEllipsisCutBetweenCharacters) {
    const TextMeasure measure(NULLHANDLE);
    const std::string title = "Playlist: \"Playlist.mpl\" (tags & list modified) - 12 songs in playlist (47:10)";
    EXPECT_EQ(FitWithEllipsis(measure.Ps(), title, measure.Width(title, false)), title);
    const LONG narrow = measure.Width("Playlist: \"Playlist", false);
    const std::string cut = FitWithEllipsis(measure.Ps(), title, narrow);
    EXPECT_EQ(cut.substr(cut.size() - kEllipsis.size()), kEllipsis);
    EXPECT_LE(measure.Width(cut, false), narrow);
    EXPECT_GT(measure.Width(cut + "la", false), narrow);   // as long as fits
    const std::string umlauts = "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84";
    const std::string short_ = FitWithEllipsis(measure.Ps(), umlauts, measure.Width(umlauts, false) / 2);
    EXPECT_EQ((short_.size() - kEllipsis.size()) % 2, 0u);   // whole two-byte characters only
    EXPECT_EQ(FitWithEllipsis(measure.Ps(), title, 1), kEllipsis);
}

}  // namespace
}  // namespace pm::ctl
