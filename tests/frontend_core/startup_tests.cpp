// Start-up and shutdown of the real front end under the test host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/engine_link.h"
#include "pm/msgbox.h"
#include "test_host.h"

namespace {

using testhost::Order;
using testhost::ReadBytes;
using testhost::TempFolder;
using testhost::TestHost;

class Startup : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(Startup, TheStartupOrdersArriveInOrderWithTheirValues) {
    TestHost host;
    ASSERT_TRUE(host.Start());
    const std::vector<Order> orders = host.Orders();
    // The first one comes from the window's creation, which builds the title strip.
    ASSERT_EQ(host.OrderCodes(), (std::vector<std::int32_t>{msgPriority, msgWindow, msgDevice, msgStartup, msgVolume,
                                                            msgPriority, msgBuffers, msgDownsample, msgMono}));
    EXPECT_EQ(orders[0].value, 255);
    EXPECT_EQ(orders[1].window, host.Client());
    EXPECT_EQ(orders[1].param, &host.State().ClientWindow);  // stays valid while the front end runs
    EXPECT_EQ(orders[2].param, &host.Setting().AudioDevice);
    EXPECT_EQ(orders[2].value, 0);
    EXPECT_EQ(orders[3].param, nullptr);
    EXPECT_EQ(orders[4].value, 100);  // volume step 19
    EXPECT_EQ(orders[5].value, 255);  // automatic priority
    EXPECT_EQ(orders[6].value, 255);  // automatic buffers
    EXPECT_EQ(orders[7].value, 0);
    EXPECT_EQ(orders[8].value, 0);
    EXPECT_EQ(host.Close(), 0u);
}

TEST_F(Startup, TheWindowShowsAtItsSavedPlaceInNormalSize) {
    TestHost host;
    ASSERT_TRUE(host.Start());
    SWP frame;
    ASSERT_TRUE(WinQueryWindowPos(host.Frame(), &frame));
    EXPECT_EQ(frame.x, 100);
    EXPECT_EQ(frame.y, 100);
    EXPECT_EQ(frame.cx, 260);
    EXPECT_EQ(frame.cy, 96);
    EXPECT_TRUE(WinIsWindowVisible(host.Frame()));
    char title[64] = {};
    WinQueryWindowText(host.Frame(), sizeof title, title);
    EXPECT_STREQ(title, "Zephtun \xC3\x9F" "4");
    EXPECT_EQ(WinQueryWindow(host.Client(), QW_PARENT), host.Frame());
    EXPECT_TRUE(host.State().Stopped);
    EXPECT_EQ(host.State().StripText.View(), "Zephtun \xC3\x9F" "4");
    EXPECT_EQ(host.Close(), 0u);
}

TEST_F(Startup, SettingsWrittenAtShutdownReadBackIdentically) {
    {
        TestHost host;
        ASSERT_TRUE(host.Start());
        EXPECT_EQ(host.Close(), 0u);
    }
    // All defaults, no directories known: 143 bytes.
    ASSERT_EQ(std::filesystem::file_size(folder.SettingsFile()), 143u);
    {
        TestHost host;
        ASSERT_TRUE(host.Start());
        Settings& settings = host.Setting();
        settings.Volume = 7;
        settings.AutoPriority = false;
        settings.Priority = 64;
        settings.AutoBuffers = false;
        settings.Buffers = 40;
        settings.Downsample = true;
        settings.Mono = true;
        settings.AudioDevice = 2;
        settings.SongDirectory = HeapText::Copy("/music/");
        settings.TimeMode = 1;
        host.State().LoopSong = true;
        EXPECT_EQ(host.Close(), 0u);
    }
    const std::string written = ReadBytes(folder.SettingsFile());
    TestHost host;
    ASSERT_TRUE(host.Start());
    const std::vector<Order> orders = host.Orders();
    ASSERT_EQ(orders.size(), 9u);
    EXPECT_EQ(orders[0].value, 64);  // from the title strip built at creation
    EXPECT_EQ(orders[2].value, 2);   // device
    EXPECT_EQ(orders[4].value, 40);  // volume step 7
    EXPECT_EQ(orders[5].value, 64);  // the title stands still
    EXPECT_EQ(orders[6].value, 40);
    EXPECT_EQ(orders[7].value, 1);
    EXPECT_EQ(orders[8].value, 1);
    EXPECT_EQ(host.Setting().SongDirectory.View(), "/music/");
    EXPECT_TRUE(host.State().LoopSong);
    EXPECT_EQ(host.Close(), 0u);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), written);
}

TEST_F(Startup, ClosingKeepsThePositionUnlessMinimized) {
    {
        TestHost host;
        ASSERT_TRUE(host.Start());
        WinSetWindowPos(host.Frame(), NULLHANDLE, 300, 200, 0, 0, SWP_MOVE);
        EXPECT_EQ(host.Close(), 0u);
    }
    {
        TestHost host;
        ASSERT_TRUE(host.Start());
        SWP frame;
        ASSERT_TRUE(WinQueryWindowPos(host.Frame(), &frame));
        EXPECT_EQ(frame.x, 300);
        EXPECT_EQ(frame.y, 200);
        WinSetWindowPos(host.Frame(), NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
        EXPECT_EQ(host.Close(), 0u);
    }
    TestHost host;
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(host.Setting().MainX, 300);
    EXPECT_EQ(host.Setting().MainY, 200);
    EXPECT_EQ(host.Close(), 0u);
}

TEST_F(Startup, StartsWhenTheCommandLineCannotBeRead) {
    // Without the player's directory the genre names come from the user's own file.
    std::filesystem::create_directories(folder.Path() / "zephtun");
    std::ofstream(folder.Path() / "zephtun" / "Genres.txt") << "0 Blues\r\n";
    TestHost host;
    host.SetAcquireFails(true);
    ASSERT_TRUE(host.Start());
    EXPECT_TRUE(WinIsWindowVisible(host.Frame()));
    EXPECT_TRUE(host.Screen().Alarms().empty());
    // At start-up nothing is released after a failed access; the first reading releases always.
    EXPECT_EQ(host.AcquireCalls(), 2);
    EXPECT_EQ(host.ReleaseCalls(), 1);
    EXPECT_EQ(host.OrderCodes().size(), 9u);
    EXPECT_EQ(host.Close(), 0u);
}

// Whether a top-level window with that title is up (a message box shows its title).
bool TopLevelWindowTitled(const std::string& wanted) {
    for (HWND window = WinQueryWindow(HWND_DESKTOP, QW_TOP); window != NULLHANDLE;
         window = WinQueryWindow(window, QW_NEXT)) {
        char title[64] = {};
        WinQueryWindowText(window, sizeof title, title);
        if (WinIsWindowVisible(window) && wanted == title) return true;
    }
    return false;
}

TEST_F(Startup, AMissingGenreFileIsReportedAndStartupGoesOn) {
    // A player in a folder without the shipped genre names, and no user file.
    TestHost host({.arguments = {(folder.Path() / "zephtun").string()}});
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(host.Screen().Alarms(), (std::vector<ULONG>{WA_ERROR}));
    EXPECT_TRUE(TopLevelWindowTitled("Error"));
    host.Screen().Key(VK_NEWLINE);
    ASSERT_TRUE(host.RunUntilIdle());
    EXPECT_TRUE(WinIsWindowVisible(host.Frame()));
    EXPECT_EQ(host.Close(), 0u);
}

TEST_F(Startup, SettingsThatCannotBeWrittenAreReportedAndShutdownGoesOn) {
    // A folder where the settings file belongs can be neither read nor written.
    std::filesystem::create_directories(folder.SettingsFile());
    TestHost host;
    ASSERT_TRUE(host.Start());
    host.Post(WM_CLOSE);
    ASSERT_TRUE(host.RunUntilIdle());
    ASSERT_TRUE(host.Running());
    EXPECT_EQ(host.Screen().Alarms(), (std::vector<ULONG>{WA_ERROR}));
    EXPECT_TRUE(TopLevelWindowTitled("Error"));
    host.Screen().Key(VK_NEWLINE);
    EXPECT_EQ(host.WaitForExit(), 0u);
}

}  // namespace
