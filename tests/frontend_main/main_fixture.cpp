/*
 * Runs the front end under the test host for each test and supplies the two sides of a pixel
 * comparison: pels read back from a window, and a resource bitmap drawn into memory. Both are
 * stored from the bottom row up, left to right, so a plain equality compares them. The helpers
 * reach windows, state and screen through the host, so they work only between SetUp and TearDown.
 * The tagged song is made by command-line tools at its first use and then shared by the tests of
 * the process.
 */
#include "main_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "controls/toolbar.h"
#include "pm/gpi.h"

// The player's resource script and bitmaps, compiled into this test.
BOOL RegisterPlayerResources();

namespace main_test {
namespace {

// Output is thrown away, so the status is the only result. Commands chained with && stop at the
// first failure, so 0 means that the whole chain succeeded.
int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

}  // namespace

// Draws the bitmap into a memory device and reads it back pel by pel. The resources must be
// registered first, which SetUp does.
Picture ResourcePicture(HAB hab, ULONG id, LONG width, LONG height) {
    const HDC dc = DevOpenDC(hab, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{width, height};
    const HPS ps = GpiCreatePS(hab, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    BITMAPINFOHEADER2 header;
    header.cx = static_cast<ULONG>(width);
    header.cy = static_cast<ULONG>(height);
    header.cPlanes = 1;
    // At 32 bits a pel the target keeps the full colours, so they can be compared with those of
    // the screen.
    header.cBitCount = 32;
    const HBITMAP target = GpiCreateBitmap(ps, &header, 0, nullptr, nullptr);
    GpiSetBitmap(ps, target);
    const HBITMAP bitmap = GpiLoadBitmap(ps, NULLHANDLE, id, width, height);
    const POINTL origin{0, 0};
    WinDrawBitmap(ps, bitmap, nullptr, &origin, 0, 0, DBM_NORMAL);
    Picture picture{width, height, {}};
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            const POINTL at{x, y};
            picture.pels.push_back(static_cast<ULONG>(GpiQueryPel(ps, &at)));
        }
    }
    // The target is still selected into the presentation space here, and a selected bitmap cannot
    // be deleted, so it goes last, after the space and the device.
    GpiDeleteBitmap(bitmap);
    GpiDestroyPS(ps);
    DevCloseDC(dc);
    GpiDeleteBitmap(target);
    return picture;
}

const SongFile& TaggedSong() {
    static const SongFile song = [] {
        const std::string dir = std::string(ZEPHTUN_BINARY_DIR) + "/tests/frontend_main_songs";
        SongFile made{dir + "/Lighthouse Keeper.mp3", "The Lighthouse Keeper's Song", "Harbour Lights",
                      "Songs of the Northern Coast"};
        // Test processes run side by side and make the same song: each makes its own and renames
        // it into place whole, so none reads a song another one is still writing.
        const std::string own = dir + "/." + std::to_string(getpid());
        // The title holds an apostrophe, which would end a single-quoted shell word, so lame gets
        // it in double quotes.
        if (Run("mkdir -p '" + dir + "' && sox -n -r 44100 -c 2 '" + own + ".wav' synth 5 sine 440") != 0 ||
            Run("lame --quiet -b 128 --id3v1-only --tt \"" + made.title + "\" --ta '" + made.artist + "' --tl '" +
                made.album + "' '" + own + ".wav' '" + own + ".mp3'") != 0 ||
            Run("rm -f '" + own + ".wav' && mv '" + own + ".mp3' '" + made.path + "'") != 0) {
            ADD_FAILURE() << "could not make " << made.path;
        }
        return made;
    }();
    return song;
}

// The host is created before the first assertion, so TearDown can use it even when a later step
// fails. Orders sent during the start are dropped, so that tests count only those they cause.
void MainWindowTest::SetUp() {
    host.emplace();
    ASSERT_TRUE(RegisterPlayerResources());
    ASSERT_TRUE(host->Start());
    host->ClearOrders();
}

void MainWindowTest::TearDown() {
    // A test may have let the front end exit by itself, as the auto-close one does; then there is
    // nothing left to close.
    if (host->Running()) {
        EXPECT_EQ(host->Close(), 0u);
    }
    host.reset();
}

MRESULT MainWindowTest::Send(ULONG message, MPARAM mp1, MPARAM mp2) {
    return WinSendMsg(Client(), message, mp1, mp2);
}

POINTL MainWindowTest::OnScreen(LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(Client(), HWND_DESKTOP, &p, 1);
    return p;
}

void MainWindowTest::ClickAt(LONG x, LONG y, int button) {
    Advance(1000);
    const POINTL p = OnScreen(x, y);
    Screen().Click(p.x, p.y, button);
    Idle();
}

Picture MainWindowTest::PictureAt(HWND window, LONG x, LONG y, LONG width, LONG height) {
    Picture picture{width, height, {}};
    for (LONG j = 0; j < height; ++j) {
        for (LONG i = 0; i < width; ++i) picture.pels.push_back(Screen().WindowPixel(window, x + i, y + j));
    }
    return picture;
}

Picture MainWindowTest::ButtonPicture(USHORT command) {
    for (const ToolButton& button : State().ToolbarData->Items) {
        if (button.Kind == ItemKind::Button && button.Command == command) {
            // The picture lies 1 pel right of and 2 pels above the button's corner. An unknown
            // command fails the test and gives an empty picture, which equals no 21 by 21 one.
            return PictureAt(State().ToolbarWindow, button.X + 1, button.Y + 2, 21, 21);
        }
    }
    ADD_FAILURE() << "no button " << command;
    return {};
}

void MainWindowTest::Capture(const std::string& name) {
    const std::string path = std::string(ZEPHTUN_BINARY_DIR) + "/tests/frontend_main_" + name + ".png";
    EXPECT_TRUE(Screen().CaptureWindow(Frame(), path)) << path;
}

std::vector<testhost::Order> MainWindowTest::OrdersOf(std::int32_t code) {
    std::vector<testhost::Order> found;
    for (const testhost::Order& order : host->Orders()) {
        if (order.code == code) found.push_back(order);
    }
    return found;
}

}  // namespace main_test
