/*
 * Tests how orders travel from the front end to the player and how the player's reports come back.
 * A real main window runs on the test's thread, while the Engine functions are replaced by fakes
 * that record each order and can call a hook in the middle of it. Through that hook a test plays
 * the player's part, answering a stop at once, later from another thread, or with a quit message.
 * The log tests compare the lines written around each order.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"
#include "core/debug_log.h"
#include "core/device_list.h"
#include "core/engine_link.h"
#include "core/player_state.h"
#include "core/window_system.h"
#include "host/argument_block.h"
#include "main_window/main_window.h"
#include "pm/testing.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"

namespace {

// Volume 0 stays 0 and the other settings give 5 * n + 5, so 10 becomes 55 and 19 becomes 100.
// Automatic priority or buffers give 255 whatever the number beside them. Scrolling adds 1000 to a
// fixed priority, so 64 becomes 1064.
TEST(SenderValues, FollowTheSettings) {
    EXPECT_EQ(VolumeOrderValue(0), 0);
    EXPECT_EQ(VolumeOrderValue(1), 10);
    EXPECT_EQ(VolumeOrderValue(2), 15);
    EXPECT_EQ(VolumeOrderValue(10), 55);
    EXPECT_EQ(VolumeOrderValue(19), 100);
    EXPECT_EQ(PriorityOrderValue(true, 64, false), 255);
    EXPECT_EQ(PriorityOrderValue(true, 64, true), 255);
    EXPECT_EQ(PriorityOrderValue(false, 64, false), 64);
    EXPECT_EQ(PriorityOrderValue(false, 64, true), 1064);
    EXPECT_EQ(BuffersOrderValue(true, 20), 255);
    EXPECT_EQ(BuffersOrderValue(false, 20), 20);
}

struct SeenOrder {
    std::int32_t code;
    std::int32_t value;  // the 32-bit value behind the parameter, 0 for none
};

std::vector<SeenOrder> seenOrders;
// Called by RecordOrder while the order is still in progress; empty when a test needs no reaction.
std::function<void(std::int32_t code)> onOrder;

// The value is copied during the call, since the pointer may lead to a variable of the sender's.
// msgPlay carries a path instead of a number, so its parameter is not read and the value stays 0.
// The order is recorded before the hook runs.
extern "C" std::uint32_t RecordOrder(std::int32_t code, void* param) {
    std::int32_t value = 0;
    if (param != nullptr && code != msgPlay) std::memcpy(&value, param, sizeof value);
    seenOrders.push_back({code, value});
    if (onOrder) onOrder(code);
    return 0;
}
extern "C" std::int32_t NoArguments(ArgumentBlock**) {
    return -1;
}
extern "C" std::int32_t ReleaseNothing() {
    return 0;
}

// The main client window on this thread, with the player's side faked, as start-up leaves it.
class EngineLink : public ::testing::Test {
protected:
    void SetUp() override {
        AnchorBlock = desktop.Hab();
        ThePlayerState = std::make_unique<PlayerState>();
        DefaultSettings();
        // The fakes must be in place before the window is created, because its creation already
        // sends an order.
        Engine = {RecordOrder, NoArguments, ReleaseNothing};
        onOrder = nullptr;
        WinRegisterClass(AnchorBlock, kMainWindowClass, MainWindowProc, CS_SIZEREDRAW, 4);
        window = WinCreateWindow(HWND_DESKTOP, kMainWindowClass, "", 0, 0, 0, 260, 96, NULLHANDLE, HWND_TOP, 1,
                                 nullptr, nullptr);
        ASSERT_NE(window, NULLHANDLE);
        ThePlayerState->ClientWindow = window;
        // Messages left over from the creation are handled here, so they cannot end up in a test's
        // own wait.
        ASSERT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
        seenOrders.clear();  // the window's creation already told the player about scrolling
    }
    // The window goes first, while the state, the settings and the engine functions its procedure
    // can reach still exist.
    void TearDown() override {
        WinDestroyWindow(window);
        ThePlayerState = nullptr;
        FreeSettings();
        Engine = {};
        onOrder = nullptr;
        DebugLog = false;
    }

    std::vector<std::string> LogTexts() const {
        std::vector<std::string> texts;
        const std::regex stamped(R"(\d\d:\d\d:\d\d:\d\d - (.*))");
        for (const std::string& line : testhost::ReadLines(folder.LogFile())) {
            std::smatch match;
            texts.push_back(std::regex_match(line, match, stamped) ? match[1].str() : "unstamped: " + line);
        }
        return texts;
    }

    testhost::TempFolder folder;
    pm::testing::Desktop desktop;
    HWND window = NULLHANDLE;
};

TEST_F(EngineLink, SendersPassTheSettingsValues) {
    TheSettings->Volume = 1;
    SendVolume();
    TheSettings->Volume = 0;
    SendVolume();
    TheSettings->AutoPriority = false;
    TheSettings->Priority = 64;
    SendPriority();
    // The same priority is sent again with only scrolling changed, so the two orders, 64 and 1064,
    // show its effect.
    ThePlayerState->Scrolling = true;
    SendPriority();
    TheSettings->AutoBuffers = false;
    TheSettings->Buffers = 30;
    SendBuffers();
    TheSettings->Downsample = true;
    SendDownsample();
    SendMono();
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {msgVolume, 10}, {msgVolume, 0}, {msgPriority, 64}, {msgPriority, 1064},
        {msgBuffers, 30}, {msgDownsample, 1}, {msgMono, 0}};
    ASSERT_EQ(seenOrders.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seenOrders[i].code, expected[i].first) << i;
        EXPECT_EQ(seenOrders[i].value, expected[i].second) << i;
    }
}

// Play is logged with its path, pause and stop by name, and the other orders with code and value,
// where a null parameter shows as 0. The stop report is handled inside the call, so its two lines
// fall between "Sending msgStop" and "qel_msg returned".
TEST_F(EngineLink, LogsEveryOrderAroundTheCall) {
    DebugLog = true;
    onOrder = [this](std::int32_t code) {
        if (code == msgStop) WinSendMsg(window, GUIM_STOP, nullptr, nullptr);
    };
    char song[] = "/music/a song.mp3";
    SendEngineOrder(msgPlay, song);
    SendEngineOrder(msgPause, nullptr);
    std::int32_t volume = 55;
    SendEngineOrder(msgVolume, &volume);
    SendEngineOrder(msgStartup, nullptr);
    std::int32_t negative = -7;
    SendEngineOrder(msgPriority, &negative);
    SendEngineOrder(msgStop, nullptr);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                              "Sending msgPlay, /music/a song.mp3", "qel_msg returned",
                              "Sending msgPause", "qel_msg returned",
                              "Sending qel_msg(7, 55)", "qel_msg returned",
                              "Sending qel_msg(17, 0)", "qel_msg returned",
                              "Sending qel_msg(5, -7)", "qel_msg returned",
                              "Sending msgStop", "Receiving GUIM_STOP", "GUIM_STOP processing done",
                              "qel_msg returned"}));
}

TEST_F(EngineLink, NothingIsLoggedWhileLoggingIsOff) {
    std::int32_t volume = 55;
    SendEngineOrder(msgVolume, &volume);
    ASSERT_EQ(seenOrders.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.LogFile()));
}

// WinSendMsg runs the window procedure before it returns, so the stop is already acknowledged when
// the order call comes back. No further message follows, so a wait that looked only for new
// messages would hang here.
TEST_F(EngineLink, StopAnsweredInsideTheCallEndsTheWaitAtOnce) {
    onOrder = [this](std::int32_t code) {
        if (code == msgStop) WinSendMsg(window, GUIM_STOP, nullptr, nullptr);
    };
    SendEngineOrder(msgStop, nullptr);
    EXPECT_TRUE(ThePlayerState->StopAcknowledged);
    ASSERT_EQ(seenOrders.size(), 1u);
    EXPECT_EQ(seenOrders[0].code, msgStop);
}

TEST_F(EngineLink, WhileWaitingForTheStopOtherMessagesAreHandled) {
    // The reports come later, from a thread of the player's; a guard ends the wait with a
    // quit message if the stop report never gets through.
    std::thread player;
    onOrder = [&](std::int32_t code) {
        if (code != msgStop) return;
        // The flag must be down while the order is being sent; one left over from an earlier stop
        // would end the wait too soon.
        EXPECT_FALSE(ThePlayerState->StopAcknowledged);
        player = std::thread([this] {
            // The pause lets the order call return first, so the reports normally arrive during
            // the wait. The device count is posted ahead of the stop and must be handled on the
            // way to it.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            WinPostMsg(window, GUIM_DEVCOUNT, MPFROMLONG(7), nullptr);
            WinPostMsg(window, GUIM_STOP, nullptr, nullptr);
        });
    };
    std::atomic<bool> done{false};
    std::thread guard([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) WinPostMsg(window, WM_QUIT, nullptr, nullptr);
    });
    SendEngineOrder(msgStop, nullptr);
    // Set before the join, or the guard would run to its ten-second deadline and then post a quit
    // message.
    done = true;
    guard.join();
    player.join();
    EXPECT_TRUE(ThePlayerState->StopAcknowledged);
    EXPECT_EQ(DeviceCount, 7);
    // DeviceCount is global and the fixture does not reset it, so the 7 is cleared here for later
    // tests.
    DeviceCount = 0;
}

// The quit message has to end the wait without counting as an acknowledged stop. It must also
// still be in the queue afterwards, or the main loop would never learn that it should end.
TEST_F(EngineLink, AQuitMessageEndsTheWaitAndStaysForTheMainLoop) {
    onOrder = [this](std::int32_t code) {
        if (code == msgStop) WinPostMsg(window, WM_QUIT, nullptr, nullptr);
    };
    SendEngineOrder(msgStop, nullptr);
    EXPECT_FALSE(ThePlayerState->StopAcknowledged);
    QMSG message;
    // No window or message filter is given, so the quit message must be the next one waiting.
    ASSERT_TRUE(WinPeekMsg(AnchorBlock, &message, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.msg, WM_QUIT);
}

}  // namespace
