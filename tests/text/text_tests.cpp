// Text helpers: tables of cases by operation.
#include "text/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Result = std::optional<std::string>;  // nullopt stands for a null HeapText

// Keeps null apart from empty, so a table can ask for kNull or for an empty text.
Result Shown(const HeapText& t) {
    if (t.IsNull()) return std::nullopt;
    return std::string(t.View());
}

const Result kNull = std::nullopt;

TEST(ShortText, CutsAt255AndKeepsDataTerminated) {
    // 300 characters are cut to 255, and appending to a full text leaves the length there.
    // Data()[255] is the terminator, so the storage needs 256 bytes.
    ShortText s(std::string(300, 'x'));
    EXPECT_EQ(s.Length(), 255u);
    s.Append("more");
    s.Append('y');
    EXPECT_EQ(s.Length(), 255u);
    EXPECT_EQ(s.Data()[255], '\0');
    ShortText t("ab");
    t.Append('c');
    EXPECT_EQ(std::string(t.Data()), "abc");
}

TEST(ShortText, LowerAndNumbers) {
    // The accented capitals change by 0x20 in their second byte, as in C3 84 to C3 A4. [ and @
    // stand directly beside Z and A in ASCII, so a range one too wide would change them.
    EXPECT_EQ(ShortLower("AbZ\xC3\x84\xC3\x85\xC3\x96[@").View(), "abz\xC3\xA4\xC3\xA5\xC3\xB6[@");
    // The continuation bytes of other characters are left alone: I circumflex stays.
    EXPECT_EQ(ShortLower("\xC3\x8E\x8E").View(), "\xC3\x8E\x8E");
    EXPECT_EQ(ShortFromInt(0).View(), "0");
    EXPECT_EQ(ShortFromInt(-1234).View(), "-1234");
    // The magnitude 2147483648 does not fit in 32 signed bits, so negating the number before
    // printing would overflow.
    EXPECT_EQ(ShortFromInt(INT32_MIN).View(), "-2147483648");

    struct Case { const char* text; std::int32_t value; };
    // Leading spaces, one sign and then $ for hexadecimal are accepted. Anything left over, a
    // trailing space included, and a value out of range give 0, so a caller cannot tell a failure
    // from a real zero. -$80000000 fits, where $80000000 is one above INT32_MAX.
    const Case cases[] = {
        {" 42", 42}, {"42 ", 0}, {"-$10", -16}, {"x", 0}, {"", 0}, {"   ", 0},
        {"+7", 7}, {"-", 0}, {"$", 0}, {"-$", 0}, {"$fF", 255}, {"$1g", 0}, {"- 5", 0},
        {"2147483647", INT32_MAX}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
        {"-2147483649", 0}, {"$7FFFFFFF", INT32_MAX}, {"$80000000", 0},
        {"-$80000000", INT32_MIN}, {"99999999999999999999", 0}, {"007", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(HeapText, ConversionsWithShortTexts) {
    EXPECT_TRUE(TextFromShort(ShortText()).IsNull());
    EXPECT_EQ(Shown(TextFromShort("abc")), "abc");

    const std::string long300(300, 'q');
    // One character fewer than the 255 a ShortText can hold.
    EXPECT_EQ(TextToShort(long300).View(), std::string(254, 'q'));
    EXPECT_TRUE(TextToShort(nullptr).Empty());

    EXPECT_EQ(TextLength(nullptr), 0);
    EXPECT_EQ(TextLength(HeapText::Copy("")), 0);
    EXPECT_EQ(TextLength("abcd"), 4);
    // Bytes behind a NUL are not part of a heap text.
    EXPECT_EQ(Shown(HeapText::Copy(std::string_view("ab\0cd", 5))), "ab");
}

TEST(HeapText, Sub) {
    struct Case { const char* text; std::int16_t start, count; Result expected; };
    // Start counts from 1, and -1 as count means up to the end. A count that is too large is
    // clipped, count 0 gives an empty text, and a start outside the text or another negative count
    // gives null.
    const Case cases[] = {
        {"abc", 2, -1, "bc"}, {"abc", 2, 9, "bc"}, {"abc", 1, -1, "abc"}, {"abc", 3, 1, "c"},
        {"abc", 4, 1, kNull}, {"abc", 0, 1, kNull}, {"abc", 1, -2, kNull}, {"abc", 2, 0, ""},
        {"", 1, 1, kNull}, {nullptr, 1, -1, kNull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(TextSub(c.text, c.start, c.count)), c.expected)
            << (c.text ? c.text : "null") << ' ' << c.start << ' ' << c.count;
    }
}

TEST(HeapText, Trim) {
    struct Case { const char* text; TrimMode mode; Result expected; };
    // Only spaces are trimmed: the tabs in the fifth row stay. When nothing is left the result is
    // null, not empty.
    const Case cases[] = {
        {"  a  ", TrimBoth, "a"}, {"  a  ", TrimRight, "  a"}, {"   ", TrimBoth, kNull},
        {"   ", TrimRight, kNull}, {"\ta\t ", TrimBoth, "\ta\t"}, {" a b ", TrimBoth, "a b"},
        {"", TrimBoth, kNull}, {nullptr, TrimRight, kNull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(TextTrim(c.text, c.mode)), c.expected) << '"' << (c.text ? c.text : "null") << '"';
    }
}

TEST(HeapText, JoinEndsAtFirstNullEntry) {
    const HeapText b = HeapText::Copy("b");
    EXPECT_EQ(Shown(TextJoin({"a", b, nullptr})), "ab");
    EXPECT_EQ(Shown(TextJoin({"a", nullptr, "c", nullptr})), "a");
    EXPECT_EQ(Shown(TextJoin({"a", HeapText(), "c"})), "a");
    // An end marker in first place gives an empty text, not null.
    EXPECT_EQ(Shown(TextJoin({nullptr})), "");
    EXPECT_EQ(Shown(TextJoin({})), "");
    EXPECT_EQ(Shown(TextJoin({"/home", "", "/", "x.mp3"})), "/home/x.mp3");  // empty, not null
}

TEST(HeapText, LowerAndLastPos) {
    EXPECT_EQ(Shown(TextLower("MiXed \xC3\x84\xC3\x85\xC3\x96 Z")), "mixed \xC3\xA4\xC3\xA5\xC3\xB6 z");
    EXPECT_EQ(Shown(TextLower("")), kNull);
    EXPECT_EQ(Shown(TextLower(nullptr)), kNull);

    // Positions count from 1 and 0 means not found; the dots in a.b.c are at 2 and 4.
    EXPECT_EQ(TextLastPos('.', "a.b.c"), 4);
    EXPECT_EQ(TextLastPos('/', "a.b.c"), 0);
    EXPECT_EQ(TextLastPos('.', nullptr), 0);
}

TEST(HeapText, FreeNullsTheVariable) {
    HeapText t = HeapText::Copy("abc");
    TextFree(t);
    EXPECT_TRUE(t.IsNull());
    TextFree(t);
    EXPECT_TRUE(t.IsNull());
}

TEST(HeapText, Cut) {
    struct Case { const char* text; std::int16_t start, count; Result expected; };
    // A range reaching past the end is not clipped as in TextSub: start 2 and count 5 need 6
    // characters, so abc stays whole. Cutting 2 to 4 out of abcdef leaves aef. Removing all of
    // abcdef gives an empty text, while the one-character text becomes null.
    const Case cases[] = {
        {"abcdef", 2, 3, "aef"}, {"abcdef", 1, 6, ""}, {"abcdef", 6, 1, "abcde"},
        {"abc", 2, 5, "abc"}, {"abc", 4, 1, "abc"}, {"abc", 2, 0, "abc"},
        {"a", 1, 1, kNull}, {"a", 1, 0, "a"}, {"", 1, 0, ""}, {nullptr, 1, 1, kNull},
        // Outside the contract: left unchanged instead of reading before the text.
        {"abc", 0, 2, "abc"}, {"abc", 1, -1, "abc"},
    };
    for (const Case& c : cases) {
        HeapText variable = c.text ? HeapText::Copy(c.text) : HeapText();
        EXPECT_EQ(Shown(TextCut(variable, c.start, c.count)), c.expected)
            << (c.text ? c.text : "null") << ' ' << c.start << ' ' << c.count;
        // The variable gives up its text even where the result is unchanged, so callers must take
        // the result.
        EXPECT_TRUE(variable.IsNull());
    }
}

TEST(Words, CountWordAndAfterWord) {
    struct Case { const char* text; std::int16_t n; Result word; std::int16_t after; };
    // Spaces alone separate words, and n counts from 1. The expected positions fit a count that
    // starts at the first non-space character and passes one space behind the word: one ends at 3,
    // so 3 + 2 = 5, and Rock ends at 7, so 9, which is past the end. Where there is no such word
    // the position is 0.
    const Case cases[] = {
        {"  one  two ", 1, "one", 5}, {"  one  two ", 2, "two", 10}, {"  one  two ", 3, kNull, 0},
        {"12 Rock", 1, "12", 4}, {"12 Rock", 2, "Rock", 9}, {"a\tb c", 1, "a\tb", 5},
        {"one", 0, kNull, 0}, {"one", -1, kNull, 0}, {"   ", 1, kNull, 0}, {nullptr, 1, kNull, 0},
    };
    for (const Case& c : cases) {
        const char* shown = c.text ? c.text : "null";
        EXPECT_EQ(Shown(TextWord(c.n, c.text)), c.word) << shown << ' ' << c.n;
        EXPECT_EQ(TextAfterWord(c.n, c.text), c.after) << shown << ' ' << c.n;
    }
    EXPECT_EQ(TextWordCount("  one  two "), 2);
    EXPECT_EQ(TextWordCount("x"), 1);
    EXPECT_EQ(TextWordCount("a\tb"), 1);
    EXPECT_EQ(TextWordCount("   "), 0);
    EXPECT_EQ(TextWordCount(nullptr), 0);
}

TEST(Search, Find) {
    struct Case { const char* pattern; const char* text; std::int16_t start; bool caseSensitive, wholeWord; std::int16_t expected; };
    // Results count from 1. In "Other the" a plain search stops at 2, inside Other, while the
    // whole word is found at 7. In "ab c b c" the match at 2 starts inside ab, so the answer is 6.
    // An empty or null pattern is not found.
    const Case cases[] = {
        {"the", "Other the", 1, true, true, 7},
        {"the", "Other the", 1, true, false, 2},
        {"the", "Other the", 3, true, false, 7},
        {"ABC", "xabc", 1, false, false, 2},
        {"ABC", "xabc", 1, true, false, 0},
        {"abc", "abc", 4, true, false, 0},            // start beyond the text
        {"abc", "ab", 1, true, false, 0},             // pattern runs past the end
        {"", "abc", 1, true, false, 0},
        {"", "abc", 1, false, false, 0},
        {nullptr, "abc", 1, true, false, 0},
        {"a", nullptr, 1, true, false, 0},
        {"b c", "ab c b c", 1, true, true, 6},
        {"rock", "rock\tpop", 1, true, true, 0},       // a tab is part of the word
        {"\xC3\x84", "x\xC3\xA4", 1, false, false, 2},
        {"a", "a", 0, true, false, 0},                 // outside the contract: nothing found
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFind(c.pattern, c.text, c.start, c.caseSensitive, c.wholeWord), c.expected)
            << (c.pattern ? c.pattern : "null") << " in " << (c.text ? c.text : "null") << " from " << c.start;
    }
}

TEST(Search, Same) {
    struct Case { const char* a; const char* b; bool caseSensitive; bool expected; };
    // Null and empty count as the same text, in either order.
    const Case cases[] = {
        {nullptr, "", true, true}, {"", nullptr, false, true}, {nullptr, nullptr, true, true},
        {"Abc", "aBC", false, true}, {"Abc", "aBC", true, false}, {"abc", "abcd", false, false},
        {"\xC3\x84", "\xC3\xA4", false, true}, {"\xC3\x84", "\xC3\xA4", true, false}, {"\xC3\x8E", "\xC3\x84", false, false}, {"[Playlist]", "[playlist]", false, true},
        {"a", nullptr, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSame(c.a, c.b, c.caseSensitive), c.expected)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null") << ' ' << c.caseSensitive;
    }
}

TEST(Search, MaskMatch) {
    struct Case { const char* name; const char* mask; bool expected; };
    // Matching is case-sensitive, a star may stand for nothing, and an empty mask matches nothing,
    // not even an empty name. Two rows with text behind the match differ, and both must hold:
    // song.mp3.bak passes *.mp3, while abcd fails *abc.
    const Case cases[] = {
        {"song.mp3", "*.mp3", true}, {"song.mp3", "s*3", true}, {"song.mp3", "*.mp2", false},
        {"song.mp3", "", false}, {"", "", false}, {"abc", "abc", true}, {"abc", "ab", false},
        {"abc", "bc", false}, {"", "*", true}, {"anything", "*", true}, {"anything", "**", true},
        {"song.mp3.bak", "*.mp3", true}, {"abcd", "*abc", false}, {"abc", "a*", true},
        {"xabc", "a*", false}, {"a.mp3", "a*.mp3", true}, {"Song.MP3", "*.mp3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaskMatch(c.name, c.mask), c.expected) << '"' << c.name << "\" with \"" << c.mask << '"';
    }
}

TEST(HeapText, PutWritesNoNul) {
    char buffer[5] = {'.', '.', '.', '.', '.'};
    // The buffer has no terminator, so the comparison passes its length; the two dots that remain
    // show that no NUL followed TAG.
    TextPut("TAG", buffer);
    EXPECT_EQ(std::string(buffer, 5), "TAG..");
    TextPut(nullptr, buffer);
    TextPut("xyz", nullptr);
    EXPECT_EQ(std::string(buffer, 5), "TAG..");
}

}  // namespace
