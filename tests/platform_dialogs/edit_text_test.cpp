// The entry field's editing model and the UTF-8 steps under it, without windows.
#include <gtest/gtest.h>

#include "controls/entryfield/edit_text.h"
#include "controls/common/utf8.h"

namespace pm::ctl {
namespace {

TEST(Utf8, StepsOverWholeCharactersAndStrayBytes) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\xFFz";   // a é € 🎵 stray z
    // The characters take 1, 2, 3, 4, 1 and 1 bytes, so the steps land on 0, 1, 3, 6, 10, 11 and
    // the end, 12. The stray byte counts as a character of its own, which keeps both loops moving.
    std::vector<std::size_t> forward{0};
    for (std::size_t at = 0; at < text.size();) forward.push_back(at = NextChar(text, at));
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 6, 10, 11, 12}));
    std::vector<std::size_t> back{text.size()};
    for (std::size_t at = text.size(); at > 0;) back.push_back(at = PrevChar(text, at));
    EXPECT_EQ(back, (std::vector<std::size_t>{12, 11, 10, 6, 3, 1, 0}));
    EXPECT_EQ(CharAt(text, 3), U'€');
    EXPECT_EQ(CharAt(text, 10), char32_t{0xFF});
    // Offset 5 is the last byte of the euro sign, which starts at 3.
    EXPECT_EQ(FloorToChar(text, 5), 3u);
    // Nine bytes would end inside the four-byte character at 6 to 9, so only the six before it
    // fit.
    EXPECT_EQ(FitBytes(text, 9), 6u);
}

TEST(Utf8, CutCharactersAndFoldedComparisons) {
    EXPECT_EQ(WithoutCutChar("ab\xC3"), 2u);            // é cut after its first byte
    EXPECT_EQ(WithoutCutChar("ab\xE2\x82"), 2u);        // € cut after two
    EXPECT_EQ(WithoutCutChar("ab\xE2\x82\xAC"), 5u);    // whole
    EXPECT_EQ(WithoutCutChar("ab"), 2u);
    EXPECT_EQ(CompareFolded("rock", "Rock"), 0);
    EXPECT_LT(CompareFolded("Blues", "jazz"), 0);
    EXPECT_EQ(CompareFolded("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0);   // Été, éTÉ
    EXPECT_TRUE(StartsWithFolded("Classical", "cla"));
    EXPECT_FALSE(StartsWithFolded("Cl", "cla"));
}

TEST(EditText, TypingReplacesTheSelectionWithinTheLimit) {
    // The limit counts bytes, not characters.
    EditText edit(6);
    EXPECT_TRUE(edit.Replace("ab\tc").changed);
    EXPECT_EQ(edit.Text(), "ab c");   // control characters become blanks
    edit.Select(1, 3);
    EXPECT_EQ(edit.Selected(), "b ");
    // Removing the two selected bytes leaves "ac", so both characters fit and fill the limit of 6
    // exactly. The cursor ends behind them at 1 + 4 = 5.
    const auto result = edit.Replace("\xC3\xA9\xC3\xA9");   // 4 bytes into 4 left: é fits once
    EXPECT_EQ(edit.Text(), "a\xC3\xA9\xC3\xA9" "c");
    EXPECT_FALSE(result.overflow);
    EXPECT_TRUE(edit.Replace("\xC3\xA9").overflow);   // full: nothing, not half a character
    EXPECT_EQ(edit.Text().size(), 6u);
    EXPECT_EQ(edit.Cursor(), 5u);
}

TEST(EditText, DeletingAndWordSteps) {
    struct Case {
        std::size_t cursor;
        bool backward, word;
        std::string after;
    };
    const std::string start = "one two\xC3\xA9 three";
    // In bytes, the second word covers 4 to 8 and the third starts at 10. Deleting a word forward
    // from 4 also takes the blank behind it; backward from 7 it takes only "two". The last two
    // cases have nothing to delete on their side and must leave the text alone.
    for (const Case& c : {Case{7, true, false, "one tw\xC3\xA9 three"}, Case{7, true, true, "one \xC3\xA9 three"},
                          Case{4, false, false, "one wo\xC3\xA9 three"}, Case{4, false, true, "one three"},
                          Case{0, true, false, start}, Case{start.size(), false, true, start}}) {
        EditText edit(64);
        edit.SetText(start);
        edit.MoveTo(c.cursor, false);
        c.backward ? edit.DeleteBackward(c.word) : edit.DeleteForward(c.word);
        EXPECT_EQ(edit.Text(), c.after) << "at " << c.cursor << (c.backward ? " back" : " forward") << (c.word ? " word" : "");
    }
    EditText edit(64);
    edit.SetText(start);
    EXPECT_EQ(edit.WordRight(0), 4u);
    EXPECT_EQ(edit.WordLeft(start.size()), 10u);
    EXPECT_EQ(edit.WordLeft(4), 0u);
    edit.SelectWordAt(6);
    EXPECT_EQ(edit.Selected(), "two\xC3\xA9");
    edit.SelectWordAt(9);   // just behind the word
    EXPECT_EQ(edit.Selected(), "two\xC3\xA9");
}

TEST(EditText, SetTextAndLimitCutAtCharacters) {
    EditText edit(4);
    // Five bytes for a limit of four: the z is dropped and the overflow reported.
    const auto result = edit.SetText("ab\xC3\xA9z");
    EXPECT_EQ(edit.Text(), "ab\xC3\xA9");
    EXPECT_TRUE(result.overflow);
    EXPECT_EQ(edit.Cursor(), 0u);
    // A limit of 3 falls inside the two-byte character at 2, so the whole character goes and two
    // bytes remain.
    edit.SetLimit(3);
    EXPECT_EQ(edit.Text(), "ab");
    // An end beyond the text is pulled back to its length.
    edit.Select(0, 99);
    EXPECT_EQ(edit.SelEnd(), 2u);
}

}  // namespace
}  // namespace pm::ctl
