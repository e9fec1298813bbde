// Reading the player's command line: at start-up and at every later start's hand-over.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/engine_link.h"
#include "test_host.h"

namespace {

using testhost::Order;
using testhost::TempFolder;
using testhost::TestHost;

class Arguments : public ::testing::Test {
protected:
    // The orders a later start's arguments caused.
    std::vector<Order> HandOver(std::vector<std::string> arguments) {
        host->ClearOrders();
        host->HandOver(std::move(arguments));
        EXPECT_TRUE(host->RunUntilIdle());
        return host->Orders();
    }

    bool Minimized() const {
        SWP frame;
        WinQueryWindowPos(host->Frame(), &frame);
        return (frame.fl & SWP_MINIMIZE) != 0;
    }

    void Start(std::vector<std::string> arguments = {}) {
        if (!arguments.empty()) arguments.insert(arguments.begin(), testhost::PlayerPath());
        host.emplace(testhost::HostOptions{.arguments = arguments});
        ASSERT_TRUE(host->Start());
    }

    TempFolder folder;
    std::optional<TestHost> host;
};

TEST_F(Arguments, TheFirstReadingConsumesTheWholeCommandLine) {
    Start({"-scrollmode=once", "song.mp3", "-volume=50"});
    EXPECT_EQ(host->Setting().ScrollMode, 1);
    EXPECT_EQ(host->Setting().Volume, 10);
    EXPECT_EQ(host->OrderCodes().back(), msgVolume);
    EXPECT_EQ(host->Orders().back().value, 55);
    // Start-up looked at argument 0 only; the first reading consumed everything.
    EXPECT_EQ(host->AcquireCalls(), 2);
    EXPECT_EQ(host->ReleaseCalls(), 2);
    // A later start brings only its own arguments.
    EXPECT_TRUE(HandOver({"-scrolltype=tag"}).empty());
    EXPECT_EQ(host->Setting().ScrollType, 1);
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, VolumeIsSetOrMovedInFiveStepsAndSent) {
    Start();
    struct Case {
        const char* argument;
        int step;        // afterwards
        int sent;        // -1: nothing sent
    };
    const Case cases[] = {
        {"-volume=+4", 19, 100},  // +4 percent is no step
        {"-volume=100", 19, 100}, // step 20 is clamped
        {"-volume=-10", 17, 90},
        {"-volume=-12", 15, 80},
        {"-volume=50", 10, 55},
        {"/volume=25", 5, 30},
        {"-volume", 5, -1},
        {"-volume=", 5, -1},
        {"-volume=-200", 0, 0},
        {"-volume=5", 1, 10},
        {"-volume=loud", 0, 0},  // no number counts as 0
    };
    for (const Case& c : cases) {
        const std::vector<Order> orders = HandOver({c.argument});
        EXPECT_EQ(host->Setting().Volume, c.step) << c.argument;
        if (c.sent < 0) {
            EXPECT_TRUE(orders.empty()) << c.argument;
        } else {
            ASSERT_EQ(orders.size(), 1u) << c.argument;
            EXPECT_EQ(orders[0].code, msgVolume);
            EXPECT_EQ(orders[0].value, c.sent) << c.argument;
        }
    }
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, PriorityAndBuffersKeepTheAutomaticChoice) {
    Start();
    struct Case {
        const char* argument;
        bool switchOff;  // switch this order's automatic choice off before the argument
        std::int32_t order;
        int priority, buffers, sent;
    };
    const Case cases[] = {
        {"-priority=64", false, msgPriority, 64, 4, 255},
        {"-priority=+10", true, msgPriority, 74, 4, 74},
        {"-priority=500", false, msgPriority, 127, 4, 127},
        {"-priority=-1000", false, msgPriority, 0, 4, 0},
        {"-priority=auto", false, msgPriority, 0, 4, 255},
        {"-buffers=3", false, msgBuffers, 0, 8, 255},
        {"-buffers=+50", true, msgBuffers, 0, 58, 58},
        {"-buffers=200", false, msgBuffers, 0, 92, 92},
        {"-buffers=auto", false, msgBuffers, 0, 92, 255},
    };
    for (const Case& c : cases) {
        if (c.switchOff) (c.order == msgPriority ? host->Setting().AutoPriority : host->Setting().AutoBuffers) = false;
        const std::vector<Order> orders = HandOver({c.argument});
        EXPECT_EQ(host->Setting().Priority, c.priority) << c.argument;
        EXPECT_EQ(host->Setting().Buffers, c.buffers) << c.argument;
        ASSERT_EQ(orders.size(), 1u) << c.argument;
        EXPECT_EQ(orders[0].code, c.order) << c.argument;
        EXPECT_EQ(orders[0].value, c.sent) << c.argument;
    }
    EXPECT_TRUE(HandOver({"-priority", "-buffers="}).empty());
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, ChoicesChangeOnlyForTheirExactValues) {
    Start();
    Settings& settings = host->Setting();
    EXPECT_TRUE(HandOver({"-scrollmode=off", "-scrolltype=filename", "-autoplay=off", "-mono=on"}).empty());
    EXPECT_EQ(settings.ScrollMode, 0);
    EXPECT_EQ(settings.ScrollType, 0);
    EXPECT_FALSE(settings.Autoplay);
    EXPECT_TRUE(settings.Mono);  // no order: the player learns it at its next start
    HandOver({"-scrollmode=Once", "-scrolltype=title", "-autoplay=yes", "-mono", "-Mono=off", "-MONO=off"});
    EXPECT_EQ(settings.ScrollMode, 0);
    EXPECT_EQ(settings.ScrollType, 0);
    EXPECT_FALSE(settings.Autoplay);
    EXPECT_TRUE(settings.Mono);
    HandOver({"-scrollmode=continuous", "-scrolltype=both", "-autoplay=on", "/mono=off"});
    EXPECT_EQ(settings.ScrollMode, 2);
    EXPECT_EQ(settings.ScrollType, 2);
    EXPECT_TRUE(settings.Autoplay);
    EXPECT_FALSE(settings.Mono);
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, MinAndAutoCloseCountOnlyAtTheFirstStart) {
    Start({"-min", "-auto-close"});
    EXPECT_TRUE(host->State().StartMinimized);
    EXPECT_TRUE(host->State().AutoClose);
    EXPECT_TRUE(Minimized());
    EXPECT_EQ(host->Close(), 0u);

    Start();
    HandOver({"-min", "-auto-close"});
    EXPECT_FALSE(host->State().StartMinimized);
    EXPECT_FALSE(host->State().AutoClose);
    EXPECT_FALSE(Minimized());
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, CloseCountsOnlyInALaterStartAndOnlyInItsOwnCase) {
    Start({"-close"});
    EXPECT_TRUE(host->Running());
    HandOver({"-Close", "-CLOSE", "/CLOSE"});
    EXPECT_TRUE(host->Running());
    host->HandOver({"/close"});
    EXPECT_EQ(host->WaitForExit(), 0u);
}

TEST_F(Arguments, AStartWithoutFileNamesBringsThePlayerForward) {
    Start();
    WinSetWindowPos(host->Frame(), NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    ASSERT_TRUE(Minimized());
    HandOver({});
    EXPECT_FALSE(Minimized());
    EXPECT_TRUE(WinIsWindowVisible(host->Frame()));
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, AFailedReadingStillReleasesAndBringsThePlayerForward) {
    Start();
    WinSetWindowPos(host->Frame(), NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    host->SetAcquireFails(true);
    const int released = host->ReleaseCalls();
    host->Post(GUIM_ARGS, MPFROMLONG(0));
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(host->ReleaseCalls(), released + 1);
    EXPECT_FALSE(Minimized());
    EXPECT_EQ(host->Close(), 0u);
}

}  // namespace
