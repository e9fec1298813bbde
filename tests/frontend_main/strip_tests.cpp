// The scrolling title on the stepped clock: when it scrolls, how fast, the seamless wrap, the
// three scroll modes, the timer that runs only while the title moves, and the priority sent
// after every rebuild.
#include <cstring>

#include "main_fixture.h"
#include "core/engine_link.h"
#include "core/private_messages.h"
#include "entry/exports.h"
#include "main_window/main_window.h"
#include "pm/gpi.h"

namespace main_test {
namespace {

// A scrolling strip is the title, a gap of kGap and room for another kShown pels, in which the
// title's beginning comes round again. The offset therefore runs from 0 to title width + kGap - 1
// before it wraps.
constexpr LONG kShown = 230;
constexpr LONG kGap = 40;
// The third mode, continuous, needs no constant: it is what the tests get when they leave
// ScrollMode alone.
constexpr std::int32_t kScrollOff = 0;
constexpr std::int32_t kScrollOnce = 1;

class StripTest : public MainWindowTest {
protected:
    void SetTitle(const std::string& title) {
        // WinSendMsg returns only after the message is handled, so the pointer to the caller's
        // text stays valid long enough. Idle then lets the repaint finish before pels are read.
        Send(MWM_SETTITLE, MPFROMP(title.c_str()));
        Idle();
    }
    // One row of the visible strip.
    std::vector<ULONG> StripRow(LONG y) {
        std::vector<ULONG> row;
        for (LONG x = 4; x < 4 + kShown; ++x) row.push_back(Pel(x, y));
        return row;
    }
    // Three rows, four pels apart, stand for the whole strip; a single one might cross few
    // letters.
    std::vector<std::vector<ULONG>> StripRows() { return {StripRow(72), StripRow(76), StripRow(80)}; }
    // Stops the 20-ms timer; false when it was not running.
    bool StopScrollTimer() { return WinStopTimer(Screen().Hab(), Client(), kScrollTimer) != FALSE; }
    // Each row moved one pel to the left.
    static bool MovedByOne(const std::vector<std::vector<ULONG>>& before,
                           const std::vector<std::vector<ULONG>>& after) {
        for (std::size_t r = 0; r < before.size(); ++r) {
            // The last pel of a row is left out: what moves in there was outside the visible part
            // before, so there is nothing to compare it with.
            for (std::size_t x = 0; x + 1 < before[r].size(); ++x) {
                if (after[r][x] != before[r][x + 1]) return false;
            }
        }
        return true;
    }
    // The pels of a title in the strip's font and face.
    LONG TitleWidth(const char* face, const std::string& text) {
        // Measures in a memory device, away from the front end's window; DT_QUERYEXTENT writes the
        // text's extent into the rectangle without drawing.
        const HAB hab = Screen().Hab();
        const HDC dc = DevOpenDC(hab, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        SIZEL size{16, 16};
        const HPS ps = GpiCreatePS(hab, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
        FATTRS attrs;
        std::strncpy(attrs.szFacename, face, sizeof attrs.szFacename - 1);
        attrs.usCodePage = 850;
        attrs.lMaxBaselineExt = 16;
        attrs.lAveCharWidth = 8;
        attrs.fsFontUse = FATTR_FONTUSE_NOMIX;
        GpiCreateLogFont(ps, nullptr, 1, &attrs);
        GpiSetCharSet(ps, 1);
        RECTL extent{0, 0, kShown, 16};
        WinDrawText(ps, -1, text.c_str(), &extent, 0, 0, DT_QUERYEXTENT);
        // A font still selected cannot be deleted by its id, so the default set is selected first.
        GpiSetCharSet(ps, LCID_DEFAULT);
        GpiDeleteSetId(ps, 1);
        GpiDestroyPS(ps);
        DevCloseDC(dc);
        return extent.xRight;
    }
    // A text exactly `width` pels wide in a proportional face, made of letters whose widths
    // add up to it.
    std::string TextOfWidth(const char* face, LONG width) {
        // Works like making change with coins: for each width up to the goal it notes a letter
        // that completes it from a smaller reachable width, then walks back from the goal. With
        // letters 3 and 5 pels wide, 8 is reached through 5 or 3, and the walk goes 8, then the
        // rest, then 0. It relies on letter widths adding up, which the measurement at the end
        // checks.
        std::vector<std::pair<char, LONG>> letters;
        for (char c = '!'; c <= '~'; ++c) letters.emplace_back(c, TitleWidth(face, std::string(1, c)));
        // Widths reachable with the letters, and the letter that reached each first.
        std::vector<int> last(static_cast<std::size_t>(width) + 1, -1);
        // Any value from 0 up marks a width as reachable. Zero is the start, and the walk back
        // ends there without using its letter.
        last[0] = 0;
        for (LONG w = 1; w <= width; ++w) {
            for (std::size_t i = 0; i < letters.size(); ++i) {
                const LONG rest = w - letters[i].second;
                // A positive letter width keeps the rest below w, where the table is already
                // settled.
                if (letters[i].second > 0 && rest >= 0 && last[static_cast<std::size_t>(rest)] >= 0) {
                    last[static_cast<std::size_t>(w)] = static_cast<int>(i);
                    break;
                }
            }
        }
        std::string text;
        // If the goal was not reachable the loop ends at once with an empty text, and the check
        // below fails.
        for (LONG w = width; w > 0 && last[static_cast<std::size_t>(w)] >= 0;) {
            const auto& letter = letters[static_cast<std::size_t>(last[static_cast<std::size_t>(w)])];
            text += letter.first;
            w -= letter.second;
        }
        EXPECT_EQ(TitleWidth(face, text), width) << text;
        return text;
    }
    // A title of n System VIO cells.
    static std::string Cells(std::size_t n) {
        const std::string words = "Harbour Lights - The Lighthouse Keeper's Daughter - Songs of the Coast ";
        std::string title;
        while (title.size() < n) title += words;
        // The repeated words are cut at exactly n characters. The face is 8 pels a cell, so 28
        // cells make 224 pels and 29 make 232, the nearest on either side of 230.
        title.resize(n);
        return title;
    }
};

TEST_F(StripTest, ATitleUpTo230PelsStandsStillAndOneWiderScrolls) {
    // A reference to the front end's own font name, so an assignment here changes the face that
    // the next title is built with.
    const char*& face = Host().Item<const char*>(OrdStripFontName);
    const char* const systemVio = face;
    face = "Helv";  // a proportional face gives every width
    for (LONG width : {kShown, kShown + 1}) {
        SetTitle(TextOfWidth(face, width));
        // A title of 230 pels gets a strip of 460; one of 231 gets 231 + 230 + 40 = 501 and
        // scrolls.
        EXPECT_EQ(State().StripWidth, width == kShown ? 2 * kShown : width + kShown + kGap) << width;
        EXPECT_EQ(State().Scrolling, width > kShown) << width;
    }
    face = systemVio;
    SetTitle(Cells(28));  // 224 pels
    const auto still = StripRows();
    // Well past the two seconds a scrolling title waits, so one that moved would show it.
    Advance(5000);
    EXPECT_EQ(State().ScrollOffset, 0);
    EXPECT_EQ(StripRows(), still);
    EXPECT_FALSE(StopScrollTimer()) << "a title that stands still wakes nothing";
    SetTitle(Cells(29));  // 232 pels
    EXPECT_EQ(State().StripWidth, 232 + kShown + kGap);
    EXPECT_TRUE(State().Scrolling);
    // This check itself stops the timer, so the title no longer moves afterwards and nothing may
    // follow that needs it to.
    EXPECT_TRUE(StopScrollTimer()) << "a moving title has its timer";
}

TEST_F(StripTest, ScrollsAfterTwoSecondsOnePelPerTickAndWrapsWithoutAJump) {
    const LONG width = 40 * 8;
    SetTitle(Cells(40));
    const auto start = StripRows();
    Advance(2000);
    EXPECT_EQ(State().ScrollOffset, 0) << "the title stands still for two seconds";
    EXPECT_EQ(StripRows(), start);
    Advance(20);
    EXPECT_EQ(State().ScrollOffset, 1);
    EXPECT_TRUE(MovedByOne(start, StripRows()));
    Advance(20 * 9);
    EXPECT_EQ(State().ScrollOffset, 10) << "50 pels a second";

    // The offset is 10 here and the title 320 pels wide, so 349 more ticks bring it to 359, the
    // last one before the wrap.
    Advance(20 * (width + kGap - 1 - 10));
    ASSERT_EQ(State().ScrollOffset, width + kGap - 1);
    const auto last = StripRows();
    Advance(20);
    EXPECT_EQ(State().ScrollOffset, 0);
    EXPECT_EQ(StripRows(), start);
    EXPECT_TRUE(MovedByOne(last, StripRows())) << "the wrap moves the picture by one pel like every tick";
    EXPECT_TRUE(State().Scrolling) << "continuous mode goes on";
    Capture("strip_wrapped");
}

TEST_F(StripTest, OnceRunsThroughOnceAndOffStandsStill) {
    const LONG width = 35 * 8;
    Setting().ScrollMode = kScrollOnce;
    SetTitle(Cells(35));
    // 280 + 40 - 1 = 319 ticks leave the title one pel short of its full round; the next tick ends
    // it.
    Advance(2000 + 20 * (width + kGap - 1));
    EXPECT_TRUE(State().Scrolling);
    Advance(20);
    EXPECT_FALSE(State().Scrolling) << "stopped at its beginning";
    EXPECT_EQ(State().ScrollOffset, 0);
    Advance(3000);
    EXPECT_EQ(State().ScrollOffset, 0);
    EXPECT_FALSE(StopScrollTimer()) << "the timer stops with the title";
    SetTitle(Cells(36));
    EXPECT_TRUE(State().Scrolling) << "a new title starts it again";

    // Switched off while it scrolls: back to the start at the next tick.
    Advance(2000 + 20 * 5);
    EXPECT_EQ(State().ScrollOffset, 5);
    // The setting alone changes nothing at once: the running timer's next tick finds it, puts the
    // offset back to 0 and stops the timer.
    Setting().ScrollMode = kScrollOff;
    Advance(20);
    EXPECT_FALSE(State().Scrolling);
    EXPECT_EQ(State().ScrollOffset, 0);
    EXPECT_FALSE(StopScrollTimer());
    SetTitle(Cells(50));
    EXPECT_FALSE(State().Scrolling);
    EXPECT_EQ(State().StripWidth, 50 * 8 + kShown + kGap) << "the strip is built all the same";
}

// 40 cells are 320 pels and scroll, so the set priority of 64 goes out with 1000 added; 10 cells
// are 80 pels, stand still and send the plain 64. Exactly two orders also shows that one rebuild
// sends one.
TEST_F(StripTest, EveryRebuildSendsThePriorityWithTheScrollingAddOn) {
    Setting().AutoPriority = false;
    Setting().Priority = 64;
    Host().ClearOrders();
    SetTitle(Cells(40));
    SetTitle(Cells(10));
    const auto priorities = OrdersOf(msgPriority);
    ASSERT_EQ(priorities.size(), 2u);
    EXPECT_EQ(priorities[0].value, 1064);
    EXPECT_EQ(priorities[1].value, 64);
}

}  // namespace
}  // namespace main_test
