// Bitmaps loaded from a module's registered resources, stretched to the size asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "gpi/png.h"
#include "gpi_fixture.h"
#include "pm/resources.h"

using gpi_test::MemoryPS;

namespace {

namespace fs = std::filesystem;

// Registers a folder holding one small PNG as the resources of a module, then loads that picture
// as a bitmap by module handle and number. The file name is the resource number, so 650.png is
// found as bitmap 650. The folder is written and registered once, before the first test of the
// suite, and the tests only read it.
constexpr HMODULE kModule = 77;

// Module 77 holds bitmap 650: 2 x 1 pels, red and blue.
class LoadBitmap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path dir = fs::path(ZEPHTUN_BINARY_DIR) / "tests" / "platform_gpi_resources";
        fs::create_directories(dir);
        pm::gpi::Surface image(2, 1);
        image.At(0, 0) = 0xFF0000;
        image.At(1, 0) = 0x0000FF;
        ASSERT_TRUE(pm::gpi::WritePng((dir / "650.png").string(), image));
        ASSERT_TRUE(PmRegisterResources(kModule, {}, dir.c_str()));
    }
};

TEST_F(LoadBitmap, StretchesToTheSizeAskedFor) {
    MemoryPS m(8, 3);
    const HBITMAP digit = GpiLoadBitmap(m.ps(), kModule, 650, 6, 2);
    ASSERT_NE(digit, NULLHANDLE);
    BITMAPINFOHEADER2 info;
    ASSERT_TRUE(GpiQueryBitmapInfoHeader(digit, &info));
    EXPECT_EQ(info.cx, 6u);
    EXPECT_EQ(info.cy, 2u);
    const POINTL at{1, 1};
    ASSERT_TRUE(WinDrawBitmap(m.ps(), digit, nullptr, &at, 0, 0, DBM_NORMAL));
    // Stretched from 2 x 1 to 6 x 2, each source pel becomes a block of 3 x 2. Drawn at (1, 1),
    // red fills columns 1 to 3 and blue 4 to 6, in rows 1 and 2. The three white pels below lie
    // just outside.
    for (LONG y : {1, 2}) {
        for (LONG x = 1; x <= 3; ++x) EXPECT_EQ(m.Pel(x, y), 0xFF0000) << x << "," << y;
        for (LONG x = 4; x <= 6; ++x) EXPECT_EQ(m.Pel(x, y), 0x0000FF) << x << "," << y;
    }
    EXPECT_EQ(m.Pel(0, 1), 0xFFFFFF);
    EXPECT_EQ(m.Pel(7, 1), 0xFFFFFF);
    EXPECT_EQ(m.Pel(1, 0), 0xFFFFFF);
    EXPECT_TRUE(GpiDeleteBitmap(digit));

    // A width and height of 0 ask for the size stored in the file.
    const HBITMAP natural = GpiLoadBitmap(m.ps(), kModule, 650, 0, 0);
    ASSERT_TRUE(GpiQueryBitmapInfoHeader(natural, &info));
    EXPECT_EQ(info.cx, 2u);
    EXPECT_EQ(info.cy, 1u);
    GpiDeleteBitmap(natural);
}

TEST_F(LoadBitmap, MissingResourcesAndBadSizesGiveNoBitmap) {
    MemoryPS m(2, 2);
    EXPECT_EQ(GpiLoadBitmap(m.ps(), kModule, 651, 14, 29), NULLHANDLE) << "no such bitmap";
    EXPECT_EQ(GpiLoadBitmap(m.ps(), kModule + 1, 650, 14, 29), NULLHANDLE) << "no such module";
    // A negative or huge width is refused even though the resource exists.
    EXPECT_EQ(GpiLoadBitmap(m.ps(), kModule, 650, -1, 29), NULLHANDLE);
    EXPECT_EQ(GpiLoadBitmap(m.ps(), kModule, 650, 100000, 29), NULLHANDLE);
    EXPECT_EQ(GpiLoadBitmap(NULLHANDLE, kModule, 650, 14, 29), NULLHANDLE);
}

}  // namespace
