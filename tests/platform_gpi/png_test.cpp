// PNG files in and out, and a test scene written for the eye.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gpi/png.h"
#include "gpi/surface.h"
#include "gpi/window_ps.h"
#include "pm/gpi.h"
#include "pm/win.h"

namespace {

namespace fs = std::filesystem;

// Writes surfaces to PNG files in a folder of the build tree and reads them back, comparing pels
// and checking that a failed read leaves its target alone. One image is written with libpng
// itself, to get a format with grey and alpha. The last test draws a whole scene through a window
// PS and a memory PS straight into a surface and saves it; only the saving is asserted, as the
// picture is meant to be looked at. Files stay in the folder between runs, so the tests overwrite
// what they find.
fs::path TempDir() {
    const fs::path dir = fs::path(ZEPHTUN_BINARY_DIR) / "tests" / "platform_gpi_files";
    fs::create_directories(dir);
    return dir;
}

TEST(Png, WritesAndReadsBackEveryPel) {
    pm::gpi::Surface image(3, 2);
    // The coloured pels are placed unevenly, so an image that came back flipped or with red and
    // blue swapped would not compare equal.
    image.At(0, 0) = 0x123456;
    image.At(2, 1) = 0xFFFFFF;
    image.At(1, 1) = 0xFF0000;
    const std::string path = (TempDir() / "round.png").string();
    ASSERT_TRUE(pm::gpi::WritePng(path, image));
    pm::gpi::Surface back;
    ASSERT_TRUE(pm::gpi::ReadPng(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Png, ComposesAlphaOverBlackAndReadsGrey) {
    // Two pels of grey with alpha: opaque white and half-transparent white.
    png_image image{};
    // libpng's simplified interface needs the version set and the other fields zeroed before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GA;
    // Pairs of grey and alpha: the first pel is white with alpha 255, the second white with alpha
    // 0. Over black the second comes to 255 x 0 = 0, whatever its grey value.
    const png_byte pels[] = {255, 255, 255, 0};
    const std::string path = (TempDir() / "grey_alpha.png").string();
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, pels, 0, nullptr), 0);
    pm::gpi::Surface back;
    ASSERT_TRUE(pm::gpi::ReadPng(path, back));
    EXPECT_EQ(back.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(back.At(1, 0), 0x000000u) << "transparent becomes black";
}

TEST(Png, BadFilesAreRefusedAndLeaveTheTarget) {
    const fs::path dir = TempDir();
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before it is read.
    std::ofstream(dir / "garbage.png") << "not a png at all";
    std::ofstream(dir / "empty.png");
    // A real header cut off before its pels.
    pm::gpi::Surface big(64, 64, 0x445566);
    ASSERT_TRUE(pm::gpi::WritePng((dir / "whole.png").string(), big));
    const auto whole = fs::file_size(dir / "whole.png");
    // The copy from an earlier run may still be there, and without this option copy_file would
    // throw.
    fs::copy_file(dir / "whole.png", dir / "cut.png", fs::copy_options::overwrite_existing);
    fs::resize_file(dir / "cut.png", whole / 2);

    // One target serves all the bad files, so a reader that resized or cleared it before finding
    // the error would be caught, even when the damage came from the cut file with its valid
    // header.
    pm::gpi::Surface kept(1, 1, 0xABCDEF);
    for (const char* name : {"garbage.png", "empty.png", "cut.png", "missing.png"}) {
        EXPECT_FALSE(pm::gpi::ReadPng((dir / name).string(), kept)) << name;
        EXPECT_EQ(kept.pixels, std::vector<std::uint32_t>{0xABCDEF}) << name;
    }
    EXPECT_FALSE(pm::gpi::WritePng((dir / "no_such_dir" / "x.png").string(), big));
    EXPECT_FALSE(pm::gpi::WritePng((dir / "zero.png").string(), pm::gpi::Surface()));
}

// The main window's display drawn the way the front end draws it, and a sampler of the
// fonts, for a look with an image viewer: tests/platform_gpi_files/scene.png.
TEST(Png, DrawsTheTestScene) {
    // y counts upwards: the display panel takes y 120 to 215, and the font samples fill the space
    // from 112 down to 0.
    pm::gpi::Surface frame(420, 216, 0xCCCCCC);
    pm::gpi::WindowPSParams params;
    params.target = &frame;
    params.clip = {{0, 0, 420, 216}};
    params.fontNameSize = "8.Helv";
    const HPS hps = pm::gpi::CreateWindowPS(params);
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);

    // The display panel: black, with its frame lines, in the upper left, 260 x 96.
    const LONG panelY = 120;
    const RECTL panel{0, panelY, 260, panelY + 96};
    WinFillRect(hps, &panel, 0x000000);
    GpiSetColor(hps, 0x808080);
    POINTL p{0, panelY + 26};
    GpiMove(hps, &p);
    // Starts from the position set above, so it first goes up the left edge from (0, 146) to (0,
    // 207) and then right along the top.
    const POINTL grey[] = {{0, panelY + 87}, {251, panelY + 87}};
    GpiPolyLine(hps, 2, grey);
    GpiSetColor(hps, 0xFFFFFF);
    p = {251, panelY + 86};
    GpiMove(hps, &p);
    const POINTL white[] = {{251, panelY + 26}, {1, panelY + 26}};
    GpiPolyLine(hps, 2, white);

    // The title strip: a memory PS as wide as the text, copied at an offset.
    const HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{460, 16};
    const HPS strip = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC | GPIT_MICRO);
    BITMAPINFOHEADER2 header;
    header.cx = 460;
    header.cy = 16;
    header.cPlanes = 1;
    header.cBitCount = 8;
    const HBITMAP bitmap = GpiCreateBitmap(strip, &header, 0, nullptr, nullptr);
    // The bitmap has to be selected before anything is drawn, as a memory PS has no pels of its
    // own.
    GpiSetBitmap(strip, bitmap);
    FATTRS vio;
    std::strcpy(vio.szFacename, "System VIO");
    vio.lMaxBaselineExt = 16;
    vio.lAveCharWidth = 8;
    // The font is created under the number 1 and takes effect only when GpiSetCharSet selects that
    // number.
    GpiCreateLogFont(strip, nullptr, 1, &vio);
    GpiSetCharSet(strip, 1);
    GpiCreateLogColorTable(strip, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL stripRect{0, 0, 460, 16};
    WinFillRect(strip, &stripRect, 0x440000);
    // The text mixes UTF-8 sequences with single high bytes, so it exercises both ways of reading
    // a character in one string.
    WinDrawText(strip, -1, "Mot\xC3\xB6rhead - Ace of Spades [g/j/y] \xE9t\xE9", &stripRect, 0xF00000, 0x440000,
                DT_LEFT | DT_TOP);
    // Shows a window of 230 x 16 pels on the 460 pel wide strip. A different source x would scroll
    // the text.
    const POINTL copy[] = {{4, panelY + 69}, {234, panelY + 85}, {0, 0}};
    GpiBitBlt(hps, strip, 3, copy, ROP_SRCCOPY, BBO_IGNORE);

    // The volume bar, 19 segments of two lines.
    for (LONG i = 1; i <= 19; ++i) {
        // With 12 lit, segments 1 to 10 are bright green, 11 and 12 bright yellow, 13 to 15 dark
        // yellow and 16 to 19 dark red.
        const bool lit = i <= 12;
        LONG color = i <= 10 ? (lit ? 0x00FF00 : 0x008000) : i <= 15 ? (lit ? 0xFFFF00 : 0x808000) : (lit ? 0xFF0000 : 0x800000);
        GpiSetColor(hps, color);
        for (LONG row = 0; row < 2; ++row) {
            // Segments are 3 rows apart and 2 rows high, which leaves a gap of one. The last one
            // ends at panelY + 29 + 54 + 1 = 204, below the frame line at 207.
            const LONG y = panelY + 29 + 3 * (i - 1) + row;
            p = {238, y};
            GpiMove(hps, &p);
            p = {248, y};
            GpiLine(hps, &p);
        }
    }

    // Large digits stretched from the strip's letters, as loaded bitmaps would be.
    const POINTL digits[] = {{156, panelY + 30}, {184, panelY + 59}, {16, 0}, {24, 16}};
    // Takes the 8 x 16 cell at column 16 of the strip and stretches it to 28 x 29, so the factors
    // are not whole numbers. The strip must still hold its text here.
    GpiBitBlt(hps, strip, 4, digits, ROP_SRCCOPY, BBO_IGNORE);

    // The toolbar: raised buttons of lines on the dialog background.
    const RECTL bar{0, panelY, 260, panelY + 26};
    WinFillRect(hps, &bar, SYSCLR_DIALOGBACKGROUND);
    for (LONG i = 0; i < 5; ++i) {
        const LONG x = i * 24;
        const LONG y = panelY + 1;
        GpiSetColor(hps, 0xFFFFFF);
        p = {x, y};
        GpiMove(hps, &p);
        const POINTL light[] = {{x, y + 23}, {x + 23, y + 23}};
        GpiPolyLine(hps, 2, light);
        GpiSetColor(hps, 0x000000);
        // The polyline has moved the position to the top right, so it goes back to the lower left
        // corner. The dark lines come second and so own the two corners they share with the light
        // ones.
        GpiMove(hps, &p);
        const POINTL dark[] = {{x + 23, y}, {x + 23, y + 23}};
        GpiPolyLine(hps, 2, dark);
        GpiSetColor(hps, 0x808080);
        p = {x + 1, y + 1};
        GpiMove(hps, &p);
        const POINTL shadow[] = {{x + 22, y + 1}, {x + 22, y + 22}};
        GpiPolyLine(hps, 2, shadow);
    }

    // A hint label and a sampler of the fonts.
    RECTL hint{270, 192, 410, 212};
    WinDrawBorder(hps, &hint, 1, 1, 0x000000, 0xFFFF4E, DB_INTERIOR);
    WinDrawText(hps, -1, " Seek forward", &hint, 0x000000, 0xFFFF4E, DT_VCENTER);
    // Each entry pairs a font name with the text shown in it. Some texts put single high bytes
    // next to UTF-8 sequences, and one has ~ marks for DT_MNEMONIC.
    const char* samples[][2] = {{"8.Helv", "8.Helv: The quick brown fox \xC3\xA4\xC3\xB6\xC3\xBC \xE9"},
                                {"10.Helv", "10.Helv: Random playorder"},
                                {"10.Helv.Bold", "10.Helv.Bold: Settings"},
                                {"10.Tms Rmn", "10.Tms Rmn: Information"},
                                {"9.Courier", "9.Courier: 03:45 128 kbit/s"},
                                {"12.Helv", "12.Helv: ~Audio ~Decoder"},
                                {"10.Helv", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "
                                            "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0 "
                                            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E (Latin-1: Bj\xF6rk)"}};
    // Top edge of the first sample. Seven lines of 16 take exactly 112 rows, so another entry
    // would fall below the frame.
    LONG y = 112;
    for (const auto& [font, text] : samples) {
        // The font is given when a window PS is created, so each sample gets a PS of its own with
        // the same target and clip.
        pm::gpi::WindowPSParams sampleParams = params;
        sampleParams.fontNameSize = font;
        const HPS sample = pm::gpi::CreateWindowPS(sampleParams);
        RECTL line{4, y - 16, 416, y};
        WinDrawText(sample, -1, text, &line, CLR_BLACK, CLR_WHITE, DT_VCENTER | DT_MNEMONIC);
        pm::gpi::DestroyWindowPS(sample);
        y -= 16;
    }
    pm::gpi::DestroyWindowPS(hps);

    // Deselects the bitmap so that it can be deleted, and destroys the PS before closing its
    // context, which would otherwise be refused.
    GpiSetBitmap(strip, NULLHANDLE);
    GpiDestroyPS(strip);
    DevCloseDC(dc);
    GpiDeleteBitmap(bitmap);
    EXPECT_TRUE(pm::gpi::WritePng((TempDir() / "scene.png").string(), frame));
}

}  // namespace
