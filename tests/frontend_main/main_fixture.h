// The real front end on the headless desktop under the test host, with the player's resources,
// and helpers to look at the main window's pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/player_state.h"
#include "settings/settings.h"
#include "test_host.h"

namespace main_test {

// A picture as rows of 0xRRGGBB from the bottom.
struct Picture {
    LONG width = 0;
    LONG height = 0;
    std::vector<ULONG> pels;
    bool operator==(const Picture&) const = default;
};

// A bitmap of the player's resources as the layer draws it at that size.
Picture ResourcePicture(HAB hab, ULONG id, LONG width, LONG height);

// A tagged song made by lame from a tone: 5 seconds, 128 kbit/s, 44.1 kHz joint stereo.
struct SongFile {
    std::string path;
    std::string title;
    std::string artist;
    std::string album;
};
const SongFile& TaggedSong();

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testhost::TestHost& Host() { return *host; }
    PlayerState& State() { return host->State(); }
    Settings& Setting() { return host->Setting(); }
    pm::testing::Desktop& Screen() { return host->Screen(); }
    HWND Client() { return host->Client(); }
    HWND Frame() { return host->Frame(); }

    MRESULT Send(ULONG message, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr);
    void Idle() { ASSERT_TRUE(host->RunUntilIdle()); }
    // Steps the layer's clock: 20-ms ticks of the scroll timer on the way.
    void Advance(std::int64_t ms) { Screen().Advance(ms); }

    // A client point on the screen.
    POINTL OnScreen(LONG x, LONG y);
    // A click of a button at a client point, far enough in time from the last one not to be
    // taken for a double click.
    void ClickAt(LONG x, LONG y, int button = 1);

    ULONG Pel(LONG x, LONG y) { return Screen().WindowPixel(Client(), x, y); }
    Picture PictureAt(HWND window, LONG x, LONG y, LONG width, LONG height);
    // The picture a toolbar button shows.
    Picture ButtonPicture(USHORT command);
    // Saves the main window (frame included) as build/tests/frontend_main_<name>.png.
    void Capture(const std::string& name);

    // The orders of a kind received since the last ClearOrders.
    std::vector<testhost::Order> OrdersOf(std::int32_t code);

    testhost::TempFolder folder;
    std::optional<testhost::TestHost> host;
};

}  // namespace main_test
