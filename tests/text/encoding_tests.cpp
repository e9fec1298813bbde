// UTF-8 checks and the Latin-1 conversions used for ID3v1 slots.
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::optional<std::string> Shown(const HeapText& t) {
    if (t.IsNull()) return std::nullopt;
    return std::string(t.View());
}

TEST(Encoding, Utf8AndLatin1) {
    struct Case {
        std::string_view text;
        bool utf8;
        std::optional<std::string> toLatin1;
    };
    const Case cases[] = {
        {"", true, std::nullopt},
        {"plain", true, "plain"},
        {"\xC3\x84rger", true, "\xC4rger"},              // U+00C4
        {"\xC3\xBF", true, "\xFF"},                      // U+00FF, the last Latin-1 character
        {"\xC4\x80", true, "?"},                         // U+0100
        {"\xE2\x82\xAC 5", true, "? 5"},                 // euro sign
        {"\xF0\x9F\x8E\xB5", true, "?"},                 // U+1F3B5
        {"\xF4\x8F\xBF\xBF", true, "?"},                 // U+10FFFF
        {"\xC4rger", false, "\xC4rger"},                 // Latin-1 already: kept byte for byte
        {"\xC0\x80", false, "\xC0\x80"},                 // overlong NUL
        {"\xE0\x80\xAF", false, "\xE0\x80\xAF"},         // overlong '/'
        {"\xF0\x80\x80\xAF", false, "\xF0\x80\x80\xAF"}, // overlong '/'
        {"\xED\xA0\x80", false, "\xED\xA0\x80"},         // surrogate
        {"\xF4\x90\x80\x80", false, "\xF4\x90\x80\x80"}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false, "\xF8\x88\x80\x80\x80"},
        {"a\xC3", false, "a\xC3"},                       // cut short at the end
        {"\xC3" "a\xC3\xA9", false, "\xC3" "a\xE9"},     // a stray byte, then a good sequence
        {"\x80", false, "\x80"},                         // lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.utf8) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(Shown(TextToLatin1(c.text)), c.toLatin1) << testing::PrintToString(std::string(c.text));
    }
    EXPECT_TRUE(IsUtf8(nullptr));
    EXPECT_TRUE(TextToLatin1(nullptr).IsNull());
}

TEST(Encoding, FromLatin1RoundTrips) {
    EXPECT_TRUE(TextFromLatin1("").IsNull());
    EXPECT_TRUE(TextFromLatin1(nullptr).IsNull());
    EXPECT_EQ(Shown(TextFromLatin1("\xC4rger \xFF!")), "\xC3\x84rger \xC3\xBF!");

    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    const HeapText utf8 = TextFromLatin1(every);
    EXPECT_TRUE(IsUtf8(utf8));
    EXPECT_EQ(Shown(TextToLatin1(utf8)), every);
}

}  // namespace
