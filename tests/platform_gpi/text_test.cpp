// Logical fonts, metrics, text boxes and drawn text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gpi/surface.h"
#include "gpi/window_ps.h"
#include "gpi_fixture.h"

using gpi_test::InkBounds;
using gpi_test::MemoryPS;

namespace {

// Every presentation space keeps its own font ids, so this one id serves in each space a test
// makes.
constexpr LONG kStripFont = 1;

FATTRS SystemVio() {
    FATTRS attrs;
    std::strcpy(attrs.szFacename, "System VIO");
    attrs.usCodePage = 850;
    attrs.lMaxBaselineExt = 16;
    attrs.lAveCharWidth = 8;
    attrs.fsFontUse = FATTR_FONTUSE_NOMIX;
    return attrs;
}

// Call this once for each PS, because an id that is in use is refused. A failed ASSERT here leaves
// only this helper, and the calling test runs on.
void SelectSystemVio(HPS ps) {
    const FATTRS attrs = SystemVio();
    ASSERT_EQ(GpiCreateLogFont(ps, nullptr, kStripFont, &attrs), FONT_MATCH);
    ASSERT_TRUE(GpiSetCharSet(ps, kStripFont));
}

// A window PS over a framebuffer with a presentation-parameter font.
struct WindowPS {
    // The PS draws into this surface through a pointer, so the surface has to outlive it. Members
    // are destroyed after the destructor body has run, which gives that order.
    pm::gpi::Surface frame;
    HPS ps = NULLHANDLE;
    // The surface starts out white and the single clip rectangle covers all of it, so a test can
    // take any pel that is not white as drawn.
    WindowPS(LONG cx, LONG cy, const char* font) : frame(cx, cy, 0xFFFFFF) {
        pm::gpi::WindowPSParams params;
        params.target = &frame;
        params.clip = {{0, 0, cx, cy}};
        params.fontNameSize = font;
        ps = pm::gpi::CreateWindowPS(params);
    }
    ~WindowPS() { pm::gpi::DestroyWindowPS(ps); }
};

// The concatenation point is where a following string would start, so its x is the advance width
// and not the extent of the ink. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
LONG ConcatWidth(HPS ps, const std::string& text) {
    POINTL box[TXTBOX_COUNT];
    EXPECT_TRUE(GpiQueryTextBox(ps, static_cast<LONG>(text.size()), text.c_str(), TXTBOX_COUNT, box));
    return box[TXTBOX_CONCAT].x;
}

TEST(Fonts, SystemVioIsAnEightBySixteenCell) {
    MemoryPS m(200, 20);
    SelectSystemVio(m.ps());
    FONTMETRICS metrics;
    ASSERT_TRUE(GpiQueryFontMetrics(m.ps(), sizeof metrics, &metrics));
    EXPECT_EQ(metrics.lMaxBaselineExt, 16);
    EXPECT_EQ(metrics.lMaxAscender + metrics.lMaxDescender, 16);
    EXPECT_EQ(metrics.lAveCharWidth, 8);
    EXPECT_EQ(metrics.lMaxCharInc, 8);
    EXPECT_EQ(metrics.fsType & FM_TYPE_FIXED, FM_TYPE_FIXED);
    EXPECT_STREQ(metrics.szFacename, "System VIO");
    EXPECT_EQ(ConcatWidth(m.ps(), "Hello"), 40);
    // The e acute takes two bytes, so the string has 10 bytes but 9 characters: 9 * 8 = 72.
    EXPECT_EQ(ConcatWidth(m.ps(), "Mill\xC3\xA9nium"), 72) << "one cell per character, not per byte";

    // Every character inks inside its own cell, in the colour alone: no greys.
    GpiSetColor(m.ps(), 0x000000);
    const std::string text = "Wg@M|j_%";
    const POINTL at{8, 4};
    ASSERT_EQ(GpiCharStringAt(m.ps(), &at, static_cast<LONG>(text.size()), text.c_str()), GPI_OK);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Character i owns the columns from 8 + 8i up to, but not including, 16 + 8i. The last
        // one, i = 7, has 64 to 71.
        const LONG cellLeft = 8 + static_cast<LONG>(i) * 8;
        bool inked = false;
        for (LONG y = 0; y < 20; ++y) {
            // The whole picture is scanned again for each character, so a grey pel outside the
            // cells fails the test too.
            for (LONG x = 0; x < 200; ++x) {
                const LONG pel = m.Pel(x, y);
                ASSERT_TRUE(pel == 0 || pel == 0xFFFFFF) << "grey at " << x << "," << y;
                if (pel == 0 && x >= cellLeft && x < cellLeft + 8) {
                    inked = true;
                    // The baseline is at y 4 and y grows upwards: the descender lies below it, the
                    // ascender above it, and the upper bound is exclusive.
                    EXPECT_GE(y, 4 - metrics.lMaxDescender) << text[i];
                    EXPECT_LT(y, 4 + metrics.lMaxAscender) << text[i];
                }
            }
        }
        EXPECT_TRUE(inked) << text[i];
    }
    const RECTL ink = InkBounds(m, 200, 20);
    EXPECT_GE(ink.xLeft, 8);
    EXPECT_LE(ink.xRight, 8 + 8 * static_cast<LONG>(text.size()));
    POINTL now;
    // Drawing moves the current position on by the width of the string, 8 cells of 8 pels, and
    // leaves it on the baseline.
    GpiQueryCurrentPosition(m.ps(), &now);
    EXPECT_EQ(now.x, 8 + 64);
    EXPECT_EQ(now.y, 4);
}

TEST(Fonts, HelvAtEightPointsHasPlausibleMetrics) {
    WindowPS w(100, 20, "8.Helv");
    FONTMETRICS metrics;
    ASSERT_TRUE(GpiQueryFontMetrics(w.ps, sizeof metrics, &metrics));
    // 8 points at 96 pels per inch: an em of 10.7 pels.
    EXPECT_EQ(metrics.lEmHeight, 11);
    EXPECT_GE(metrics.lMaxBaselineExt, 11);
    EXPECT_LE(metrics.lMaxBaselineExt, 16);
    EXPECT_GT(metrics.lMaxAscender, 2 * metrics.lMaxDescender);
    EXPECT_GT(metrics.lMaxDescender, 0);
    EXPECT_GE(metrics.lAveCharWidth, 4);
    EXPECT_LE(metrics.lAveCharWidth, 8);
    // The nominal size is given in tenths of a point, so 8 points read as 80.
    EXPECT_EQ(metrics.sNominalPointSize, 80);
    EXPECT_EQ(metrics.fsType & FM_TYPE_FIXED, 0);
    // Helv is only the name asked for; the family name shows the face that stands in for it.
    EXPECT_STREQ(metrics.szFamilyname, "DejaVu Sans");
    EXPECT_LT(ConcatWidth(w.ps, "iiii"), ConcatWidth(w.ps, "MMMM")) << "proportional";

    WindowPS bigger(100, 20, "12.Helv.Bold");
    FONTMETRICS bold;
    ASSERT_TRUE(GpiQueryFontMetrics(bigger.ps, sizeof bold, &bold));
    // 12 points at 96 pels per inch are 12 * 96 / 72 = 16 pels exactly, with no rounding as at 8
    // points.
    EXPECT_EQ(bold.lEmHeight, 16);
    EXPECT_GT(ConcatWidth(bigger.ps, "MMMM"), ConcatWidth(w.ps, "MMMM"));

    // Neither an empty font string nor one without a size may leave the PS without a font. Only
    // the success of the query is checked, not which face was taken.
    WindowPS unnamed(100, 20, "");
    WindowPS nonsense(100, 20, "Helv");
    FONTMETRICS fallback;
    ASSERT_TRUE(GpiQueryFontMetrics(unnamed.ps, sizeof fallback, &fallback)) << "the default font";
    ASSERT_TRUE(GpiQueryFontMetrics(nonsense.ps, sizeof fallback, &fallback)) << "a name without a size";
}

TEST(Fonts, AWindowPSFollowsItsWindowsFontChange) {
    WindowPS w(100, 20, "");
    FONTMETRICS before, after;
    GpiQueryFontMetrics(w.ps, sizeof before, &before);
    pm::gpi::SetWindowPSFont(w.ps, "8.Helv");
    GpiQueryFontMetrics(w.ps, sizeof after, &after);
    EXPECT_EQ(after.sNominalPointSize, 80);
    // The check on 80 alone would also pass if the font had never changed, so the default font
    // must have another size for this test to prove anything.
    EXPECT_NE(after.sNominalPointSize, before.sNominalPointSize);
}

TEST(Fonts, BackMixOverpaintFillsTheCharacterBoxes) {
    MemoryPS m(40, 20);
    SelectSystemVio(m.ps());
    GpiSetColor(m.ps(), 0x000000);
    GpiSetBackColor(m.ps(), 0x0000FF);
    // The "i" fills the cell from x 2 to 10, and the current position is then at x 10, where the
    // next string goes on.
    const POINTL at{2, 4};
    GpiCharStringAt(m.ps(), &at, 1, "i");
    // This pel is in the left column of the character box, so it would have the back colour if the
    // box had been filled.
    EXPECT_EQ(m.Pel(2, 4), 0xFFFFFF) << "the back is left alone by default";
    ASSERT_TRUE(GpiSetBackMix(m.ps(), BM_OVERPAINT));
    ASSERT_EQ(GpiCharString(m.ps(), 2, ". "), GPI_OK);   // continues at x 10
    // With white as the ground, the filled back counts as ink, so the bounds are those of the
    // boxes. The two cells of \". \" run from 10 to 26, and the 16-pel cell reaches 3 below the
    // baseline.
    const RECTL ink = InkBounds(m, 40, 20, 0xFFFFFF);
    EXPECT_EQ(ink.xRight, 10 + 16);
    EXPECT_EQ(ink.yBottom, 4 - 3);
    EXPECT_EQ(ink.yTop, 4 - 3 + 16);
    // The blank has no strokes, so this pel in its last column and lowest row can only come from
    // the box fill.
    EXPECT_EQ(m.Pel(25, 1), 0x0000FF);
}

TEST(Fonts, TextBoxWidthIsWhatTheTextInks) {
    for (const char* fontName : {"8.Helv", "10.Tms Rmn", "9.Courier"}) {
        SCOPED_TRACE(fontName);
        WindowPS w(300, 30, fontName);
        const std::string text = "Zephtun plays Mozart's Symphony No. 40";
        POINTL box[TXTBOX_COUNT];
        ASSERT_TRUE(GpiQueryTextBox(w.ps, static_cast<LONG>(text.size()), text.c_str(), TXTBOX_COUNT, box));
        FONTMETRICS metrics;
        GpiQueryFontMetrics(w.ps, sizeof metrics, &metrics);
        EXPECT_EQ(box[TXTBOX_TOPLEFT].x, 0);
        EXPECT_EQ(box[TXTBOX_TOPLEFT].y, metrics.lMaxAscender);
        EXPECT_EQ(box[TXTBOX_BOTTOMLEFT].y, -metrics.lMaxDescender);
        // The right edge of the box and the start of the next string coincide, so the box reports
        // no overhang.
        EXPECT_EQ(box[TXTBOX_TOPRIGHT].x, box[TXTBOX_CONCAT].x);
        EXPECT_EQ(box[TXTBOX_CONCAT].y, 0);

        const POINTL at{10, 10};
        // A count of -1 takes the length from the terminating null, while the query above was
        // given the length itself.
        ASSERT_EQ(GpiCharStringAt(w.ps, &at, -1, text.c_str()), GPI_OK);
        // The bounds start inside out, with left at 300 and right at 0, so the first inked pel
        // sets all four. If nothing is drawn they stay so, and the checks below fail.
        RECTL ink{300, 30, 0, 0};
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 300; ++x) {
                if (w.frame.At(x, y) == 0xFFFFFF) continue;
                ink = {std::min<LONG>(ink.xLeft, x), std::min<LONG>(ink.yBottom, y), std::max<LONG>(ink.xRight, x + 1),
                       std::max<LONG>(ink.yTop, y + 1)};
            }
        }
        const LONG width = box[TXTBOX_CONCAT].x;
        // The first and last glyphs need not touch the edges of their advance widths, hence the
        // tolerance of 2 pels on both sides.
        EXPECT_NEAR(ink.xLeft, 10, 2);
        EXPECT_NEAR(ink.xRight, 10 + width, 2);
        EXPECT_GE(ink.yBottom, 10 - metrics.lMaxDescender);
        EXPECT_LE(ink.yTop, 10 + metrics.lMaxAscender);
    }
}

TEST(Fonts, BytesThatAreNotUtf8DrawAsLatin1) {
    WindowPS utf8(80, 20, "10.Helv");
    WindowPS latin1(80, 20, "10.Helv");
    const POINTL at{2, 5};
    // Both strings spell the same text: e acute is C3 A9 in UTF-8 and E9 in Latin-1, u umlaut is
    // C3 BC and FC. Equal pixels show that both came out as the same glyphs in the same places.
    GpiCharStringAt(utf8.ps, &at, -1, "caf\xC3\xA9 \xC3\xBC");
    GpiCharStringAt(latin1.ps, &at, -1, "caf\xE9 \xFC");   // 0xE9 0x20 is no UTF-8 sequence
    EXPECT_EQ(utf8.frame.pixels, latin1.frame.pixels);
    EXPECT_EQ(ConcatWidth(utf8.ps, "\xC3\xA9"), ConcatWidth(utf8.ps, "\xE9"));

    // Broken sequences: a lone continuation byte, a truncated lead, an overlong form, a surrogate.
    for (const char* broken : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80"}) {
        const std::string text(broken);
        POINTL box[TXTBOX_COUNT];
        ASSERT_TRUE(GpiQueryTextBox(utf8.ps, static_cast<LONG>(text.size()), text.c_str(), TXTBOX_COUNT, box));
        LONG perByte = 0;
        // A single byte above 0x7F is never complete UTF-8, so each one is measured as a Latin-1
        // character. The sum can match the whole string only if no part of the sequence was
        // joined: E2 82 counts as two characters.
        for (char byte : text) perByte += ConcatWidth(utf8.ps, std::string(1, byte));
        EXPECT_EQ(box[TXTBOX_CONCAT].x, perByte) << "each byte on its own";
    }
    WindowPS single(20, 20, "10.Helv");
    // E9 would open a three-byte sequence in UTF-8, but the count of 1 ends the text right after
    // it, so it has to be drawn as Latin-1.
    GpiCharStringAt(single.ps, &at, 1, "\xE9");
    EXPECT_NE(std::count(single.frame.pixels.begin(), single.frame.pixels.end(), 0x000000u), 0) << "an e acute inks";
}

TEST(Fonts, LogicalFontIdsAndDeletingTheSelectedFont) {
    MemoryPS m(10, 10);
    const FATTRS attrs = SystemVio();
    FONTMETRICS before;
    // Taken before any font is selected, so these are the metrics of the default font, to which
    // the PS must return once the selected id is deleted.
    GpiQueryFontMetrics(m.ps(), sizeof before, &before);
    ASSERT_EQ(GpiCreateLogFont(m.ps(), nullptr, kStripFont, &attrs), FONT_MATCH);
    EXPECT_EQ(GpiCreateLogFont(m.ps(), nullptr, kStripFont, &attrs), GPI_ERROR) << "id in use";
    // Ids 0 and 255 are refused, and so are missing attributes and an absurd height. Each call
    // below uses an id that is still free, so the error cannot come from a clash.
    EXPECT_EQ(GpiCreateLogFont(m.ps(), nullptr, 0, &attrs), GPI_ERROR);
    EXPECT_EQ(GpiCreateLogFont(m.ps(), nullptr, 255, &attrs), GPI_ERROR);
    EXPECT_EQ(GpiCreateLogFont(m.ps(), nullptr, 2, nullptr), GPI_ERROR);
    FATTRS huge = attrs;
    huge.lMaxBaselineExt = 100000;
    EXPECT_EQ(GpiCreateLogFont(m.ps(), nullptr, 3, &huge), GPI_ERROR);
    FATTRS unknown;
    std::strcpy(unknown.szFacename, "No Such Face At All");
    // The result is the same as for a known face, so a caller cannot tell from it that the name
    // was replaced.
    EXPECT_EQ(GpiCreateLogFont(m.ps(), nullptr, 4, &unknown), FONT_MATCH) << "falls back to a sans face";

    EXPECT_FALSE(GpiSetCharSet(m.ps(), 7));
    ASSERT_TRUE(GpiSetCharSet(m.ps(), kStripFont));
    EXPECT_EQ(GpiQueryCharSet(m.ps()), kStripFont);
    // Deleting the id in use is allowed: the PS falls back to the default set, and the id is gone,
    // so a second delete fails.
    ASSERT_TRUE(GpiDeleteSetId(m.ps(), kStripFont));
    EXPECT_EQ(GpiQueryCharSet(m.ps()), LCID_DEFAULT);
    FONTMETRICS after;
    GpiQueryFontMetrics(m.ps(), sizeof after, &after);
    EXPECT_EQ(after.lMaxBaselineExt, before.lMaxBaselineExt);
    EXPECT_STREQ(after.szFacename, before.szFacename);
    EXPECT_FALSE(GpiDeleteSetId(m.ps(), kStripFont));

    // A short metrics buffer gets only its own bytes.
    FONTMETRICS partial;
    // This marker lies behind the family name in the structure. It survives only if the query
    // stops at the size it was given.
    partial.szFacename[0] = 'Z';
    ASSERT_TRUE(GpiQueryFontMetrics(m.ps(), sizeof partial.szFamilyname, &partial));
    EXPECT_NE(partial.szFamilyname[0], '\0');
    EXPECT_EQ(partial.szFacename[0], 'Z');
}

TEST(DrawText, QueryExtentMeasuresTheStripTitle) {
    MemoryPS m(230, 16);
    SelectSystemVio(m.ps());
    const char* title = "Artist - Title";
    RECTL r{0, 0, 230, 16};
    // The result is the number of characters that fit, here all 14, and r is narrowed from the
    // area offered to the box of the text.
    EXPECT_EQ(WinDrawText(m.ps(), -1, title, &r, 0, 0, DT_LEFT | DT_TOP | DT_QUERYEXTENT), 14);
    EXPECT_EQ(r.xLeft, 0);
    EXPECT_EQ(r.xRight, 14 * 8);
    EXPECT_EQ(r.yBottom, 0);
    EXPECT_EQ(r.yTop, 16);
    EXPECT_EQ(m.Picture().find('#'), std::string::npos) << "nothing drawn";
}

TEST(DrawText, AlignsInTheRectangle) {
    MemoryPS m(100, 40);
    SelectSystemVio(m.ps());
    struct AlignCase {
        ULONG flags;
        LONG left;     // the 8-pel cells of "ab" start here
        LONG bottom;   // the 16-pel line starts here
    };
    const RECTL area{10, 5, 90, 35};   // 80 x 30
    // The box of "ab" is 16 x 16. Top puts its bottom at 35 - 16 = 19, right puts its left at 90 -
    // 16 = 74, and centring gives 10 + (80 - 16) / 2 = 42 and 5 + (30 - 16) / 2 = 12.
    for (const AlignCase& c : {AlignCase{DT_LEFT | DT_TOP, 10, 19}, AlignCase{DT_RIGHT | DT_BOTTOM, 74, 5},
                               AlignCase{DT_CENTER | DT_VCENTER, 42, 12}}) {
        RECTL r = area;
        EXPECT_EQ(WinDrawText(m.ps(), 2, "ab", &r, 0, 0, c.flags | DT_QUERYEXTENT), 2);
        EXPECT_EQ(r.xLeft, c.left) << c.flags;
        EXPECT_EQ(r.xRight, c.left + 16) << c.flags;
        EXPECT_EQ(r.yBottom, c.bottom) << c.flags;
        EXPECT_EQ(r.yTop, c.bottom + 16) << c.flags;

        m.Clear(0xFFFFFF);
        // The query has overwritten r with the box of the text, so the full area must be put back
        // or there would be nothing left to align in.
        r = area;
        EXPECT_EQ(WinDrawText(m.ps(), 2, "ab", &r, 0x000000, 0xFFFFFF, c.flags), 2);
        const RECTL ink = InkBounds(m, 100, 40);
        EXPECT_GE(ink.xLeft, c.left) << c.flags;
        EXPECT_LE(ink.xRight, c.left + 16) << c.flags;
        EXPECT_GE(ink.yBottom, c.bottom) << c.flags;
        EXPECT_LE(ink.yTop, c.bottom + 16) << c.flags;
    }
}

TEST(DrawText, ClipsToTheRectangleAndErasesIt) {
    MemoryPS m(40, 20);
    SelectSystemVio(m.ps());
    RECTL r{4, 2, 20, 18};   // room for two of the three cells
    // The count takes in the third W although it is clipped away: without word breaking, the width
    // of the rectangle does not limit it.
    EXPECT_EQ(WinDrawText(m.ps(), -1, "WWW", &r, 0x000000, 0x00FF00, DT_ERASERECT), 3);
    const RECTL ink = InkBounds(m, 40, 20);
    EXPECT_EQ(ink.xLeft, 4);
    EXPECT_EQ(ink.xRight, 20) << "the third W is cut off";
    EXPECT_EQ(ink.yBottom, 2);
    EXPECT_EQ(ink.yTop, 18);
    EXPECT_EQ(m.Pel(4, 2), 0x00FF00) << "erased in the back colour";
    EXPECT_EQ(m.Pel(3, 2), 0xFFFFFF);

    // DT_TEXTATTRS takes the PS's colours instead of the arguments.
    m.Clear(0xFFFFFF);
    GpiSetColor(m.ps(), 0x0000FF);
    GpiSetBackColor(m.ps(), 0xFF0000);
    r = {0, 0, 40, 20};
    WinDrawText(m.ps(), -1, "M", &r, 0x000000, 0x00FF00, DT_TEXTATTRS | DT_ERASERECT);
    // The M covers only the first cell at most, so the far corner shows the erase colour, which
    // must be that of the PS.
    EXPECT_EQ(m.Pel(39, 0), 0xFF0000);
    const std::string picture = m.Picture();
    // Each pel that is not white shows as '#'. All 800 do, because neither the back colour nor the
    // text colour of the PS is white.
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), 40 * 20);
}

TEST(DrawText, WordBreakLineEndsAndMnemonics) {
    MemoryPS m(100, 20);
    SelectSystemVio(m.ps());
    RECTL r{0, 0, 60, 16};   // 7 cells and a half
    // The count is where the next line starts, so it includes the blank: 5 characters, with
    // "forward" left for the next call.
    EXPECT_EQ(WinDrawText(m.ps(), -1, "Seek forward now", &r, 0, 0, DT_WORDBREAK | DT_QUERYEXTENT), 5)
        << "\"Seek \" fits, \"forward\" would end at cell 12";
    // The box ends after "Seek", 4 * 8 = 32, without the blank at the break.
    EXPECT_EQ(r.xRight, 32) << "the blank is counted, not drawn";
    r = {0, 0, 60, 16};
    // With no blank to break at, the cut comes after the last whole cell: 7 * 8 = 56 fits in 60,
    // 64 does not.
    EXPECT_EQ(WinDrawText(m.ps(), -1, "Uninterrupted", &r, 0, 0, DT_WORDBREAK | DT_QUERYEXTENT), 7)
        << "a word longer than the line is cut";
    r = {0, 0, 4, 16};
    // The rectangle is narrower than one cell. A count of 0 would keep a caller that draws line
    // after line from ever moving on.
    EXPECT_EQ(WinDrawText(m.ps(), -1, "Wide", &r, 0, 0, DT_WORDBREAK | DT_QUERYEXTENT), 1) << "always one character";
    r = {0, 0, 100, 16};
    // Three letters and the two line-end characters make 5, but only the letters count for the
    // width, 3 * 8 = 24.
    EXPECT_EQ(WinDrawText(m.ps(), -1, "one\r\ntwo", &r, 0, 0, DT_QUERYEXTENT), 5) << "stops at the line end, past it";
    EXPECT_EQ(r.xRight, 24);
    r = {0, 0, 100, 16};
    EXPECT_EQ(WinDrawText(m.ps(), 0, nullptr, &r, 0, 0, DT_QUERYEXTENT), 0);
    EXPECT_EQ(r.xRight, r.xLeft);

    // "~Audio": the tilde takes no room; the A is underlined.
    r = {0, 0, 100, 16};
    // The tilde counts as a character used, so the result is 6, while the box has only the five
    // cells that are drawn, 40 pels.
    EXPECT_EQ(WinDrawText(m.ps(), -1, "~Audio", &r, 0, 0, DT_MNEMONIC | DT_QUERYEXTENT), 6);
    EXPECT_EQ(r.xRight, 40);
    // The same word is drawn with and without the mnemonic, so every pel that differs belongs to
    // the underline, and its column shows which letter it is under.
    MemoryPS plain(100, 20), marked(100, 20);
    SelectSystemVio(plain.ps());
    SelectSystemVio(marked.ps());
    r = {0, 2, 100, 18};
    WinDrawText(plain.ps(), -1, "Audio", &r, 0, 0xFFFFFF, 0);
    WinDrawText(marked.ps(), -1, "~Audio", &r, 0, 0xFFFFFF, DT_MNEMONIC);
    std::vector<LONG> differing;
    for (LONG y = 0; y < 20; ++y) {
        for (LONG x = 0; x < 100; ++x) {
            if (plain.Pel(x, y) != marked.Pel(x, y)) differing.push_back(x);
        }
    }
    ASSERT_FALSE(differing.empty());
    for (LONG x : differing) EXPECT_LT(x, 8) << "only under the A";
}

}  // namespace
