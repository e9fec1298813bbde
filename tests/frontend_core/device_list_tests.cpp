// The audio device names the player reports.
#include <gtest/gtest.h>
#include <array>
#include <string>

#include "test_host.h"
#include "core/device_list.h"
#include "core/engine_link.h"

namespace {

using testhost::TempFolder;
using testhost::TestHost;

// Each test gets a freshly started host, and TearDown also requires it to close with result 0.
class DeviceList : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Start()); }
    void TearDown() override { EXPECT_EQ(host.Close(), 0u); }

    // The names must stay valid until handled.
    void Report(std::int32_t count, std::vector<std::string> names) {
        host.Post(GUIM_DEVCOUNT, MPFROMLONG(count));
        for (const std::string& name : names) host.Post(GUIM_DEVNAME, MPFROMP(name.c_str()));
        // Only pointers to the names were posted. Running until idle handles them while the
        // parameter names still owns the texts.
        ASSERT_TRUE(host.RunUntilIdle());
    }

    std::int32_t Count() const { return host.Item<std::int32_t>(OrdDeviceCount); }
    // Numbers start at 1, as in the tests; 0 would index outside the array.
    std::string Name(std::size_t n) const {
        return std::string(host.Item<std::array<HeapText, kMaxDeviceNames>>(OrdDeviceNames)[n - 1].View());
    }

    TempFolder folder;
    TestHost host;
};

TEST_F(DeviceList, NamesFollowTheCountInOrder) {
    // The count message sets the starting point and each name then adds one, so 0 and three names
    // end at 3.
    Report(0, {"Built-in Audio", "USB Headset", "HDMI"});
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Name(1), "Built-in Audio");
    EXPECT_EQ(Name(2), "USB Headset");
    EXPECT_EQ(Name(3), "HDMI");
    // A new count lets the next names overwrite the old ones; the others stay.
    Report(0, {"Bluetooth"});
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Name(1), "Bluetooth");
    EXPECT_EQ(Name(2), "USB Headset");
}

TEST_F(DeviceList, NamesBeyondTwentyAreIgnored) {
    std::vector<std::string> names;
    for (int i = 1; i <= 25; ++i) names.push_back("device " + std::to_string(i));
    // Names 21 to 25 are dropped without raising the count.
    Report(0, names);
    EXPECT_EQ(Count(), 20);
    EXPECT_EQ(Name(20), "device 20");
    // Counting from 40 or from -3, the next name has no slot: the count stays as reported and the
    // stored names are unchanged.
    Report(40, {"too far"});
    EXPECT_EQ(Count(), 40);
    Report(-3, {"before the first"});
    EXPECT_EQ(Count(), -3);
    EXPECT_EQ(Name(1), "device 1");
}

}  // namespace
