// Bitmaps, memory device contexts and bit-block transfer, and what bad handles get.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gpi_fixture.h"

using gpi_test::MemoryPS;
using gpi_test::Rows;

namespace {

// A 4 x 2 source with a distinct colour in each pel: 0x00XXYY, XX = x, YY = y.
void FillNumbered(MemoryPS& m) {
    // The fixture's PS is in RGB mode, so each value set here lands in the bitmap as it is. Pel
    // (3, 1) becomes 0x0301, which lets a later check read off where any copied pel came from. The
    // loops are fixed at 4 x 2, so pass a PS of that size.
    for (LONG y = 0; y < 2; ++y) {
        for (LONG x = 0; x < 4; ++x) {
            GpiSetColor(m.ps(), (x << 8) | y);
            const POINTL p{x, y};
            GpiSetPel(m.ps(), &p);
        }
    }
}

// Reads pels left to right from `from` up to but not including `to`, so Row(m, 1, 0, 6) gives six
// values. The y counts from the bottom, as in the Gpi calls.
std::vector<LONG> Row(const MemoryPS& m, LONG y, LONG from, LONG to) {
    std::vector<LONG> row;
    for (LONG x = from; x < to; ++x) row.push_back(m.Pel(x, y));
    return row;
}

TEST(BitBlt, CopiesTheSourceRectangleToTheTarget) {
    MemoryPS source(4, 2);
    FillNumbered(source);
    MemoryPS target(6, 3);
    // Target (2, 1)-(5, 2) exclusive: 3 x 1 pels from source (1, 1).
    const POINTL points[] = {{2, 1}, {5, 2}, {1, 1}};
    ASSERT_EQ(GpiBitBlt(target.ps(), source.ps(), 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    // Source columns 1 to 3 of row 1 land in target columns 2 to 4. The white neighbours, and the
    // white rows checked next, show that both upper limits are exclusive and that nothing spills
    // over.
    EXPECT_EQ(Row(target, 1, 0, 6), (std::vector<LONG>{0xFFFFFF, 0xFFFFFF, 0x0101, 0x0201, 0x0301, 0xFFFFFF}));
    EXPECT_EQ(Row(target, 0, 0, 6), std::vector<LONG>(6, 0xFFFFFF));
    EXPECT_EQ(Row(target, 2, 0, 6), std::vector<LONG>(6, 0xFFFFFF));
}

TEST(BitBlt, StretchesAndShrinksByWholePels) {
    MemoryPS source(4, 2);
    FillNumbered(source);
    MemoryPS wide(8, 4);
    // With a fourth point the source rectangle has its own exclusive corner, and the ratio of the
    // two sizes sets the scale. Here 4 x 2 becomes 8 x 4, so target pel (x, y) shows source pel (x
    // / 2, y / 2): (6, 3) shows (3, 1), which is 0x0301.
    const POINTL doubled[] = {{0, 0}, {8, 4}, {0, 0}, {4, 2}};
    ASSERT_EQ(GpiBitBlt(wide.ps(), source.ps(), 4, doubled, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(Row(wide, 0, 0, 8), (std::vector<LONG>{0x0000, 0x0000, 0x0100, 0x0100, 0x0200, 0x0200, 0x0300, 0x0300}));
    EXPECT_EQ(Row(wide, 1, 0, 2), (std::vector<LONG>{0x0000, 0x0000}));
    EXPECT_EQ(Row(wide, 3, 6, 8), (std::vector<LONG>{0x0301, 0x0301}));

    MemoryPS narrow(2, 1);
    // Each target pel covers 2 x 2 source pels. The centre of target pel 0 falls at source (1, 1)
    // and that of target pel 1 at (3, 1), hence 0x0101 and 0x0301. Sampling the lower left corner
    // instead would give 0x0000 and 0x0200.
    const POINTL halved[] = {{0, 0}, {2, 1}, {0, 0}, {4, 2}};
    ASSERT_EQ(GpiBitBlt(narrow.ps(), source.ps(), 4, halved, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    // Each target pel shows the source pel under its centre.
    EXPECT_EQ(Row(narrow, 0, 0, 2), (std::vector<LONG>{0x0101, 0x0301}));
}

TEST(BitBlt, CopiesWithinOneBitmapAndLeavesPelsWithoutSource) {
    MemoryPS m(4, 2);
    FillNumbered(m);
    // Shift the bottom row one pel right: the copy reads the pels before it overwrites them.
    const POINTL shift[] = {{1, 0}, {4, 1}, {0, 0}};
    // Source and target are the same PS and the rectangles overlap. A plain left to right copy in
    // place would smear the first pel, 0x0000, over the whole row. Column 0 lies outside the
    // target and keeps its old value.
    ASSERT_EQ(GpiBitBlt(m.ps(), m.ps(), 3, shift, ROP_SRCCOPY, 0), GPI_OK);
    EXPECT_EQ(Row(m, 0, 0, 4), (std::vector<LONG>{0x0000, 0x0000, 0x0100, 0x0200}));

    MemoryPS target(3, 1);
    // The source row is the one shifted above, so columns 2 and 3 now hold 0x0100 and 0x0200. The
    // third target pel has no source pel and stays white, yet the call still reports GPI_OK.
    const POINTL offSource[] = {{0, 0}, {3, 1}, {2, 0}};   // source columns 2, 3, 4: 4 is off the bitmap
    ASSERT_EQ(GpiBitBlt(target.ps(), m.ps(), 3, offSource, ROP_SRCCOPY, 0), GPI_OK);
    EXPECT_EQ(Row(target, 0, 0, 3), (std::vector<LONG>{0x0100, 0x0200, 0xFFFFFF}));
}

TEST(BitBlt, RefusesWhatItCannotDo) {
    MemoryPS a(2, 2), b(2, 2);
    // Holds four points although most calls pass a count of 3, so each refusal comes from the one
    // argument that is changed and not from missing data.
    const POINTL points[] = {{0, 0}, {2, 2}, {0, 0}, {2, 2}};
    // The upper right corner comes first, which would give the target a negative width and height.
    // That is refused, not mirrored.
    const POINTL flipped[] = {{2, 2}, {0, 0}, {0, 0}};
    EXPECT_EQ(GpiBitBlt(a.ps(), b.ps(), 3, points, 0x0033, 0), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(a.ps(), b.ps(), 2, points, ROP_SRCCOPY, 0), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(a.ps(), b.ps(), 3, nullptr, ROP_SRCCOPY, 0), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(a.ps(), b.ps(), 3, flipped, ROP_SRCCOPY, 0), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(a.ps(), 0xDEAD, 3, points, ROP_SRCCOPY, 0), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(a.ps(), b.bitmap(), 3, points, ROP_SRCCOPY, 0), GPI_ERROR) << "a bitmap handle is no PS";
}

TEST(DrawBitmap, PlacesAndStretchesABitmap) {
    MemoryPS source(4, 2);
    FillNumbered(source);
    MemoryPS target(8, 4);
    GpiSetBitmap(source.ps(), NULLHANDLE);   // WinDrawBitmap needs no PS of its own

    const POINTL at{3, 2};
    // A null source rectangle means the whole bitmap, and DBM_NORMAL keeps its size. From (3, 2)
    // the 4 x 2 pels fill columns 3 to 6 of rows 2 and 3.
    ASSERT_TRUE(WinDrawBitmap(target.ps(), source.bitmap(), nullptr, &at, 0, 0, DBM_NORMAL));
    EXPECT_EQ(Row(target, 2, 2, 8), (std::vector<LONG>{0xFFFFFF, 0x0000, 0x0100, 0x0200, 0x0300, 0xFFFFFF}));
    EXPECT_EQ(Row(target, 3, 3, 7), (std::vector<LONG>{0x0001, 0x0101, 0x0201, 0x0301}));

    target.Clear(0xFFFFFF);
    const RECTL part{2, 0, 4, 1};   // columns 2 and 3 of the bottom row
    // For DBM_STRETCH the target is read as two corners, the second exclusive. Two source columns
    // spread over eight target columns, so each is repeated four times, and row 1 stays white.
    const POINTL corners[] = {{0, 0}, {8, 1}};
    ASSERT_TRUE(WinDrawBitmap(target.ps(), source.bitmap(), &part, corners, 0, 0, DBM_STRETCH));
    EXPECT_EQ(Row(target, 0, 0, 8), (std::vector<LONG>{0x0200, 0x0200, 0x0200, 0x0200, 0x0300, 0x0300, 0x0300, 0x0300}));
    EXPECT_EQ(target.Pel(0, 1), 0xFFFFFF);

    // The target may also be given as a RECTL. The part is 2 x 1 and the target 2 x 4, so only the
    // height is stretched: column 1 shows source column 3, 0x0300, in all four rows.
    const RECTL into{0, 0, 2, 4};
    ASSERT_TRUE(WinDrawBitmap(target.ps(), source.bitmap(), &part, &into, 0, 0, DBM_STRETCH));
    EXPECT_EQ(target.Pel(1, 3), 0x0300);

    GpiSetBitmap(source.ps(), source.bitmap());
    EXPECT_FALSE(WinDrawBitmap(target.ps(), NULLHANDLE, nullptr, &at, 0, 0, DBM_NORMAL)) << "a bitmap that failed to load";
    // The cast gives the null pointer a type, because the target argument is accepted both as
    // points and as a rectangle.
    EXPECT_FALSE(WinDrawBitmap(target.ps(), source.bitmap(), nullptr, static_cast<const POINTL*>(nullptr), 0, 0,
                               DBM_NORMAL));
}

TEST(Bitmaps, SelectionAndDeletion) {
    MemoryPS m(2, 2);
    MemoryPS other(2, 2);
    // 3 x 5 differs from the 2 x 2 of the fixture's own bitmap, so the pel reads below tell which
    // of the two is selected.
    BITMAPINFOHEADER2 header;
    header.cx = 3;
    header.cy = 5;
    header.cPlanes = 1;
    header.cBitCount = 8;
    const HBITMAP strip = GpiCreateBitmap(m.ps(), &header, 0, nullptr, nullptr);
    ASSERT_NE(strip, NULLHANDLE);

    EXPECT_EQ(GpiSetBitmap(m.ps(), strip), m.bitmap()) << "the previous bitmap comes back";
    // A bitmap can be selected into one PS at a time. The refusal must leave it in the first PS,
    // which the following checks rely on.
    EXPECT_EQ(GpiSetBitmap(other.ps(), strip), HBM_ERROR) << "selected into another PS";
    EXPECT_FALSE(GpiDeleteBitmap(strip)) << "still selected";
    // Pel reads whatever bitmap the PS has selected. (2, 4) is the top right pel of the strip and
    // would be off the 2 x 2 bitmap, while x = 3 is one past the strip's last column.
    EXPECT_EQ(m.Pel(2, 4), 0x000000) << "a new bitmap starts black";
    EXPECT_EQ(m.Pel(3, 4), CLR_ERROR);

    BITMAPINFOHEADER2 info;
    ASSERT_TRUE(GpiQueryBitmapInfoHeader(strip, &info));
    EXPECT_EQ(info.cx, 3u);
    EXPECT_EQ(info.cy, 5u);
    EXPECT_EQ(info.cBitCount, 8);

    // Selecting the fixture's bitmap again hands back the strip and releases it, and only then
    // does the deletion succeed. It also leaves the PS as the fixture's destructor expects it.
    EXPECT_EQ(GpiSetBitmap(m.ps(), m.bitmap()), strip);
    EXPECT_TRUE(GpiDeleteBitmap(strip));
    EXPECT_FALSE(GpiDeleteBitmap(strip)) << "deleted already";
    EXPECT_FALSE(GpiQueryBitmapInfoHeader(strip, &info));
}

TEST(Bitmaps, BadHeadersGiveNoBitmap) {
    MemoryPS m(1, 1);
    // Builds a header from its arguments, so that each call below can spoil one field and keep the
    // others acceptable.
    const auto create = [&](ULONG cx, ULONG cy, USHORT planes, USHORT bits, ULONG cbFix) {
        BITMAPINFOHEADER2 header;
        header.cbFix = cbFix;
        header.cx = cx;
        header.cy = cy;
        header.cPlanes = planes;
        header.cBitCount = bits;
        return GpiCreateBitmap(m.ps(), &header, 0, nullptr, nullptr);
    };
    EXPECT_EQ(create(0, 16, 1, 8, 64), NULLHANDLE);
    EXPECT_EQ(create(16, 0, 1, 8, 64), NULLHANDLE);
    EXPECT_EQ(create(100000, 1, 1, 8, 64), NULLHANDLE);
    // Neither side is as long as the 100000 refused above, but together they make 900 million
    // pels, so the area is limited too.
    EXPECT_EQ(create(30000, 30000, 1, 8, 64), NULLHANDLE);
    // Doubled in 32 bits this width wraps to 0xFFFFFFFE, and read as a signed number it is -1. The
    // size check has to hold in spite of both.
    EXPECT_EQ(create(0xFFFFFFFF, 2, 1, 8, 64), NULLHANDLE);
    EXPECT_EQ(create(4, 4, 2, 8, 64), NULLHANDLE);
    EXPECT_EQ(create(4, 4, 1, 7, 64), NULLHANDLE);
    EXPECT_EQ(create(4, 4, 1, 8, 8), NULLHANDLE);
    EXPECT_EQ(GpiCreateBitmap(m.ps(), nullptr, 0, nullptr, nullptr), NULLHANDLE);
    // 16 bytes just cover cbFix, cx, cy, cPlanes and cBitCount (4 + 4 + 4 + 2 + 2), so this
    // shorter header is enough. The 8 bytes tried above end before cy.
    const HBITMAP shortHeader = create(4, 4, 1, 24, 16);
    EXPECT_NE(shortHeader, NULLHANDLE);
    GpiDeleteBitmap(shortHeader);
    EXPECT_EQ(GpiLoadBitmap(m.ps(), 0, 99999, 10, 10), NULLHANDLE) << "no such resource";
    EXPECT_EQ(GpiLoadBitmap(0xBAD, 0, 99999, 10, 10), NULLHANDLE);
}

TEST(DeviceContexts, LifeCycle) {
    EXPECT_EQ(DevOpenDC(0, 7, "*", 0, nullptr, NULLHANDLE), NULLHANDLE) << "only memory contexts";
    const HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    ASSERT_NE(dc, NULLHANDLE);
    SIZEL size{10, 10};
    // A memory context has to be tied to its PS with GPIA_ASSOC. Without the flag the call fails
    // and leaves the context free for the next one.
    EXPECT_EQ(GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO), NULLHANDLE) << "not associated";
    const HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC | GPIT_MICRO);
    ASSERT_NE(ps, NULLHANDLE);
    EXPECT_EQ(GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC), NULLHANDLE) << "the context has a PS";
    EXPECT_EQ(DevCloseDC(dc), DEV_ERROR) << "its PS still exists";

    const RECTL r{0, 0, 1, 1};
    EXPECT_FALSE(WinFillRect(ps, &r, CLR_BLACK)) << "nothing selected to draw into";
    // The PS has to go before its context, since DevCloseDC refuses while a PS is attached. The
    // repeated calls show that a spent handle gives an error.
    EXPECT_TRUE(GpiDestroyPS(ps));
    EXPECT_FALSE(GpiDestroyPS(ps));
    EXPECT_EQ(DevCloseDC(dc), DEV_OK);
    EXPECT_EQ(DevCloseDC(dc), DEV_ERROR);
}

TEST(Handles, StaleAndForeignHandlesFailEverywhere) {
    HPS stale = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;
    {
        // The fixture's destructor runs at the end of this block, so the two handles copied out of
        // it outlive their objects.
        MemoryPS gone(2, 2);
        stale = gone.ps();
        bitmap = gone.bitmap();
    }
    // Created after the others are gone. If a new object took over an old handle number, the stale
    // handles would reach this PS and the calls below would succeed.
    MemoryPS live(2, 2);
    const POINTL p{0, 0};
    const RECTL r{0, 0, 1, 1};
    RECTL text{0, 0, 10, 10};
    FONTMETRICS metrics;
    BITMAPINFOHEADER2 header;
    header.cx = header.cy = 2;
    header.cPlanes = 1;
    header.cBitCount = 24;
    // In turn: the null handle, a destroyed PS, a number not handed out, a live handle of the
    // wrong kind, and the error value of GpiSetBitmap. Every call must fail with its own failure
    // value, which is FALSE, GPI_ERROR, CLR_ERROR, HBM_ERROR, NULLHANDLE or 0.
    for (const HPS bad : {HPS{NULLHANDLE}, stale, HPS{12345}, HPS(live.bitmap()), HPS(HBM_ERROR)}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GpiSetColor(bad, CLR_BLACK));
        EXPECT_EQ(GpiQueryColor(bad), CLR_ERROR);
        EXPECT_FALSE(GpiMove(bad, &p));
        EXPECT_EQ(GpiLine(bad, &p), GPI_ERROR);
        EXPECT_EQ(GpiBox(bad, DRO_FILL, &p, 0, 0), GPI_ERROR);
        EXPECT_EQ(GpiQueryPel(bad, &p), CLR_ERROR);
        EXPECT_FALSE(WinFillRect(bad, &r, CLR_BLACK));
        EXPECT_FALSE(WinDrawBorder(bad, &r, 1, 1, CLR_BLACK, CLR_WHITE, DB_PATCOPY));
        EXPECT_EQ(GpiSetBitmap(bad, live.bitmap()), HBM_ERROR);
        EXPECT_EQ(GpiCreateBitmap(bad, &header, 0, nullptr, nullptr), NULLHANDLE);
        EXPECT_FALSE(WinDrawBitmap(bad, live.bitmap(), nullptr, &p, 0, 0, DBM_NORMAL));
        EXPECT_FALSE(GpiQueryFontMetrics(bad, sizeof metrics, &metrics));
        EXPECT_EQ(GpiCharStringAt(bad, &p, 1, "x"), GPI_ERROR);
        EXPECT_EQ(WinDrawText(bad, -1, "x", &text, 0, 0, DT_QUERYEXTENT), 0);
        EXPECT_FALSE(GpiCreateLogColorTable(bad, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr));
        EXPECT_FALSE(GpiDestroyPS(bad));
    }
    EXPECT_FALSE(GpiDeleteBitmap(bitmap));
    EXPECT_FALSE(GpiQueryBitmapInfoHeader(live.ps(), &header)) << "a PS handle is no bitmap";
    EXPECT_FALSE(WinDrawBitmap(live.ps(), bitmap, nullptr, &p, 0, 0, DBM_NORMAL));
}

TEST(Borders, FrameInteriorAndThreeDimensionalEdges) {
    MemoryPS m(5, 4);
    const RECTL r{0, 0, 5, 4};
    ASSERT_TRUE(WinDrawBorder(m.ps(), &r, 1, 1, 0x000000, 0x00FF00, DB_INTERIOR));
    // Picture marks any pel that is not white, so this shows only that frame and interior together
    // cover the rectangle. The two single pels below tell them apart.
    EXPECT_EQ(m.Picture(), Rows({"#####", "#####", "#####", "#####"}));
    EXPECT_EQ(m.Pel(2, 2), 0x00FF00);
    EXPECT_EQ(m.Pel(0, 2), 0x000000);

    // Both colour arguments are 0, yet the edges come out white and grey: DB_RAISED picks its own
    // colours. Without DB_INTERIOR the green from the first call has to survive inside.
    ASSERT_TRUE(WinDrawBorder(m.ps(), &r, 1, 1, 0, 0, DB_RAISED));
    EXPECT_EQ(m.Pel(0, 3), 0xFFFFFF) << "light top";
    EXPECT_EQ(m.Pel(0, 1), 0xFFFFFF) << "light left";
    EXPECT_EQ(m.Pel(4, 0), 0x808080) << "dark bottom";
    EXPECT_EQ(m.Pel(4, 2), 0x808080) << "dark right";
    EXPECT_EQ(m.Pel(2, 2), 0x00FF00) << "inside untouched";
}

}  // namespace
