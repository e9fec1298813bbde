// What the bar looks like: button frames up and pressed, the picture's shift, the border
// lines of the styles, bitmap changes and the shared bitmap cache.
#include <array>

#include "pm/gpi.h"

#include "toolbar_fixture.h"

namespace toolbar_test {
namespace {

constexpr LONG kW = 21;
constexpr LONG kH = 21;
constexpr ULONG kLight = 0xFFFFFF;
constexpr ULONG kDark = 0x000000;

ULONG Shadow() { return static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_SHADOWHILITEBGND, 0)); }

using Picture = std::array<ULONG, kW * kH>;

// Compares whole pictures pel by pel, so a test can tell that two buttons look the same without
// knowing the bitmap's contents.
class PaintTest : public ToolBarTest {
protected:
    // The 21 x 21 pels with the lower-left corner at (x, y) of the bar.
    Picture PictureAt(LONG x, LONG y) const {
        Picture p{};
        for (LONG j = 0; j < kH; ++j) {
            // Rows run from the bottom up, so pel (i, j) is stored at j * 21 + i.
            for (LONG i = 0; i < kW; ++i) p[static_cast<std::size_t>(j * kW + i)] = Pixel(x + i, y + j);
        }
        return p;
    }
    // An up button's picture starts one pel right of and two above its corner; a pressed one's
    // starts two right and one above, as y grows upwards.
    Picture UpPicture(const ToolButton& b) const { return PictureAt(b.X + 1, b.Y + 2); }
};

TEST_F(PaintTest, UpAndPressedFramesAndThePictureMovesOnePelRightAndDown) {
    CreateBar();
    const ToolButton& play = Button(200);
    const LONG x = play.X, y = play.Y;
    // Taken before the press, as the reference for the shifted and the restored picture.
    const Picture up = UpPicture(play);
    // The frame of a 21 pel picture is 24 pels wide and high, so its outer edges are at offsets 0
    // and 23. Up, the left and top edges are light, the right and bottom ones dark with a shadow
    // line just inside.
    EXPECT_EQ(Pixel(x, y + 5), kLight);
    EXPECT_EQ(Pixel(x + 5, y + kH + 2), kLight);
    EXPECT_EQ(Pixel(x + 5, y), kDark);
    EXPECT_EQ(Pixel(x + kW + 2, y + 5), kDark);
    EXPECT_EQ(Pixel(x + 5, y + 1), Shadow());
    EXPECT_EQ(Pixel(x + kW + 1, y + 5), Shadow());

    const POINTL centre = Centre(play);
    desktop.Press(centre.x, centre.y);
    desktop.RunUntilIdle();
    // Pressed, the shading turns round: shadow with dark inside at the left and top, light at the
    // right and bottom.
    EXPECT_EQ(Pixel(x, y + 5), Shadow());
    EXPECT_EQ(Pixel(x + 5, y + kH + 2), Shadow());
    EXPECT_EQ(Pixel(x + 1, y + 5), kDark);
    EXPECT_EQ(Pixel(x + 5, y + kH + 1), kDark);
    EXPECT_EQ(Pixel(x + 5, y), kLight);
    EXPECT_EQ(Pixel(x + kW + 2, y + 5), kLight);
    EXPECT_EQ(PictureAt(x + 2, y + 1), up);
    desktop.CaptureWindow(bar, ZEPHTUN_BINARY_DIR "/tests/frontend_controls_pressed.png");

    desktop.Release(centre.x, centre.y);
    desktop.RunUntilIdle();
    EXPECT_EQ(UpPicture(play), up);
    EXPECT_EQ(Pixel(x, y + 5), kLight);
}

TEST_F(PaintTest, BarIsFilledWithItsBackgroundAndStylesDrawTheirEdges) {
    const ToolBarCreateData data{21, 21, 5, 3, TBS_TOPLINE | TBS_BOTTOMLINE | TBS_LEFTLINE | TBS_RIGHTLINE};
    CreateBar(&data);
    state->Background = 0x336699;
    // The bar was painted while CreateBar ran the desktop, so the new background needs a repaint
    // to show.
    WinInvalidateRect(bar, nullptr, FALSE);
    desktop.RunUntilIdle();
    // The left line moves the row by one, so the last button covers 229 to 252; 255 is clear of it
    // and of the right lines at 258 and 259.
    const LONG free = 255;  // right of the last button
    const LONG r = 259, t = kBarHeight - 1;
    EXPECT_EQ(Pixel(free, 12), 0x336699u);
    EXPECT_EQ(Pixel(free, t), kLight) << "top";
    EXPECT_EQ(Pixel(free, 0), kDark) << "bottom";
    EXPECT_EQ(Pixel(free, 1), Shadow()) << "bottom, inner";
    EXPECT_EQ(Pixel(r, 12), kDark) << "right";
    EXPECT_EQ(Pixel(r - 1, 12), Shadow()) << "right, inner";
    // The corner pels tell which line wins where two of them meet.
    EXPECT_EQ(Pixel(r - 1, t), kLight) << "the inner right line stops below the top line";
    EXPECT_EQ(Pixel(r - 1, 1), Shadow()) << "and above the bottom line";
    EXPECT_EQ(Pixel(0, 12), kLight) << "left";
    EXPECT_EQ(Pixel(0, 0), kDark) << "the left line stops above the bottom line";
}

// The message takes the command and the new bitmap in one parameter; a nonzero second parameter
// puts off the drawing.
TEST_F(PaintTest, SetBitmapNowOrAtTheNextRepaint) {
    CreateBar();
    const ToolButton& play = Button(200);
    const Picture before = UpPicture(play);
    WinSendMsg(bar, TBM_SETBITMAP, MPFROM2SHORT(201, 200), MPFROMLONG(0));  // Stop shows Play's picture
    desktop.RunUntilIdle();
    EXPECT_EQ(UpPicture(Button(201)), before);

    WinSendMsg(bar, TBM_SETBITMAP, MPFROM2SHORT(200, 210), MPFROMLONG(1));
    desktop.RunUntilIdle();
    EXPECT_EQ(UpPicture(play), before) << "left for the next repaint";
    // The delayed bitmap must already be stored in the button, as nothing but this repaint brings
    // it up.
    WinInvalidateRect(bar, nullptr, FALSE);
    desktop.RunUntilIdle();
    const Picture playing = UpPicture(play);
    EXPECT_NE(playing, before);

    WinSendMsg(bar, TBM_SETBITMAP, MPFROM2SHORT(999, 200), MPFROMLONG(0));
    desktop.RunUntilIdle();
    EXPECT_EQ(UpPicture(play), playing) << "no button has command 999";
    EXPECT_TRUE(ErrorsShown().empty());
}

TEST_F(PaintTest, FailedReloadIsReportedAndLeavesTheButtonWithoutPicture) {
    CreateBar();
    // No bitmap 998 can be loaded, so the button loses the picture it had instead of keeping it.
    WinSendMsg(bar, TBM_SETBITMAP, MPFROM2SHORT(200, 998), MPFROMLONG(0));
    desktop.RunUntilIdle();
    EXPECT_EQ(ErrorsShown(), std::vector<std::string>{"GpiLoadBitmap() error"});
    EXPECT_EQ(Button(200).Bitmap, NULLHANDLE);
    Picture face;
    // A pel right of the last button gives the plain background, which must fill the whole place
    // of the picture.
    face.fill(Pixel(255, 12));
    EXPECT_EQ(UpPicture(Button(200)), face);
}

// Follows one bitmap handle through three bars. The first two use it at the same size and share
// it; the third needs its own. Destroying the bars one after another shows that the handle lives
// exactly as long as a bar holds it.
TEST_F(PaintTest, SameBitmapAtTheSameSizeIsLoadedOnceAndDeletedWithItsLastHolder) {
    CreateBar();
    const HWND second = WinCreateWindow(owner, kToolBarClass, "", WS_VISIBLE, 0, 40, 260, kBarHeight, owner,
                                        HWND_TOP, 0, nullptr, nullptr);
    auto* play = static_cast<ToolButton*>(WinSendMsg(second, TBM_ADDITEM, MPFROM2SHORT(200, 200), MPFROMP("Play")));
    ASSERT_NE(play, nullptr);
    const HBITMAP shared = Button(200).Bitmap;
    ASSERT_NE(shared, NULLHANDLE);
    EXPECT_EQ(play->Bitmap, shared);

    // The bitmap number is the same, 200, but 30 x 30 instead of the default size must give a
    // different handle.
    const ToolBarCreateData larger{30, 30, 5, 3, 0};
    const HWND third = WinCreateWindow(owner, kToolBarClass, "", WS_VISIBLE, 0, 60, 260, 35, owner, HWND_TOP, 0,
                                       const_cast<ToolBarCreateData*>(&larger), nullptr);
    auto* big = static_cast<ToolButton*>(WinSendMsg(third, TBM_ADDITEM, MPFROM2SHORT(200, 200), nullptr));
    EXPECT_NE(big->Bitmap, shared) << "another size is another bitmap";
    BITMAPINFOHEADER2 info;
    ASSERT_TRUE(GpiQueryBitmapInfoHeader(big->Bitmap, &info));
    EXPECT_EQ(info.cx, 30u);
    // Destroyed first, so the checks below also show that dropping the larger bitmap leaves the
    // shared one alone.
    WinDestroyWindow(third);

    WinDestroyWindow(bar);
    EXPECT_TRUE(GpiQueryBitmapInfoHeader(shared, &info)) << "still held by the second bar";
    WinDestroyWindow(second);
    EXPECT_FALSE(GpiQueryBitmapInfoHeader(shared, &info)) << "deleted with its last holder";
}

}  // namespace
}  // namespace toolbar_test
