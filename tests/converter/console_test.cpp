/*
 * Checks the text that Console writes in its two modes, chosen by the second constructor argument:
 * plain output for a redirected stream, and colours with a count redrawn in place for a terminal.
 * Both tests send the same progress run through an ostringstream. The terminal output is also
 * replayed by ScreenOf, so that both modes can be held against the same final text.
 */
#include "converter/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace listmend {
namespace {

// What a terminal shows: a CR returns to the first column, and later text covers earlier text.
std::string ScreenOf(const std::string& written) {
    std::string screen;
    // Index in screen where the current line begins; a column is counted from here, so a CR can
    // never reach back into an earlier line.
    std::size_t lineStart = 0;
    std::size_t column = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\x1B') {
            // Jumps to the m that closes a colour sequence, and the loop's own increment then
            // steps past it, so escapes take up no column.
            i = written.find('m', i);
        } else if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            screen += '\n';
            lineStart = screen.size();
            column = 0;
        } else {
            // Inside existing text the character replaces what was there, otherwise it extends the
            // line. "ab\rc" therefore shows as "cb": a shorter text leaves the tail of a longer
            // one visible.
            if (lineStart + column < screen.size()) {
                screen[lineStart + column] = c;
            } else {
                screen += c;
            }
            ++column;
        }
    }
    return screen;
}

// Counts high enough that redrawing on a terminal and staying quiet in a file give clearly
// different output, then ends the line, warns about 3 files and ends the line again.
void ShowProgressRun(Console& console) {
    for (int line = 1; line <= 100000; ++line) {
        console.ShowProgress(line);
    }
    console.EndProgressLine();
    console.ShowExtensionWarning(3);
    console.EndProgressLine();
}

const std::string kProgressScreen =
    " Working on line : 100000\n * WARNING: 3 Files do not have default .mp3-extension !\n\n";

TEST(ListmendConsole, RedirectedOutputHoldsTheFinalProgressOnceAndNoEscapes) {
    std::ostringstream out;
    Console console(out, false);
    console.ShowBanner();
    ShowProgressRun(console);
    // The whole output is compared, so a single intermediate count or escape sequence would fail
    // the test.
    EXPECT_EQ(out.str(), "\n LISTMEND \xE2\x88\x99 Version 0.20\n The Playlist converter for Zephtun\n" + kProgressScreen);
}

TEST(ListmendConsole, TerminalCountsUpInPlaceAndColoursTheTexts) {
    std::ostringstream out;
    Console console(out, true);
    console.ShowBanner();
    console.ShowUsage();
    ShowProgressRun(console);
    const std::string written = out.str();

    EXPECT_NE(written.find("\x1B[1;97m LISTMEND\x1B[0m \xE2\x88\x99 Version 0.20\n"), std::string::npos);
    EXPECT_NE(written.find("\x1B[90m     features to come: \n"), std::string::npos);
    EXPECT_TRUE(written.ends_with("\r Working on line : 100000\n * WARNING: 3 Files do not have default "
                                  ".mp3-extension !\n\n"));
    // The closing CR matters: without it the search would also match 10, 100 or any other count
    // that starts with 1.
    EXPECT_NE(written.find("\r Working on line : 1\r"), std::string::npos) << "the first count is drawn at once";
    EXPECT_TRUE(ScreenOf(written).ends_with("\n\n" + kProgressScreen));
    // Colours are switched back to the terminal's own before the program ends.
    EXPECT_LT(written.rfind("\x1B[90m"), written.rfind("\x1B[0m"));
}

}  // namespace
}  // namespace listmend
