// Filling the play order: in turn, or as a uniformly drawn permutation that differs from one
// build to the next.
#include "playlist/play_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using Order = std::array<std::int32_t, kMaxSongs>;

std::vector<std::int32_t> Positions(const Order& order, std::int32_t count) {
    return {order.begin(), order.begin() + count};
}

bool IsPermutation(const Order& order, std::int32_t count) {
    std::vector<std::int32_t> slots = Positions(order, count);
    std::sort(slots.begin(), slots.end());
    for (std::int32_t i = 0; i < count; ++i) {
        if (slots[static_cast<std::size_t>(i)] != i + 1) return false;
    }
    return true;
}

TEST(FillPlayOrder, InTurnWithoutRandomOrder) {
    Order order;
    order.fill(-7);
    FillPlayOrder(order, 5, false);
    EXPECT_EQ(Positions(order, 6), (std::vector<std::int32_t>{1, 2, 3, 4, 5, -7}));
}

TEST(FillPlayOrder, RandomOrderTakesEverySlotOnceAndClearsTheRest) {
    for (const std::int32_t count : {0, 1, 2, 7, 100, kMaxSongs}) {
        Order order;
        order.fill(-7);
        FillPlayOrder(order, count, true);
        EXPECT_TRUE(IsPermutation(order, count)) << count << " songs";
        EXPECT_TRUE(std::all_of(order.begin() + count, order.end(), [](std::int32_t slot) { return slot == 0; }))
            << count << " songs";
    }
}

TEST(FillPlayOrder, EveryBuildDrawsANewOrder) {
    // Builds follow each other within the same millisecond here.
    Order first, second;
    FillPlayOrder(first, kMaxSongs, true);
    for (int build = 0; build < 5; ++build) {
        FillPlayOrder(second, kMaxSongs, true);
        EXPECT_NE(Positions(first, kMaxSongs), Positions(second, kMaxSongs));
        first = second;
    }
}

TEST(FillPlayOrder, EveryPermutationIsEquallyLikely) {
    // 6 permutations of 3 songs, 6,000 builds: chi-square with 5 degrees of freedom stays
    // below 30 except with a probability of about 1 in 60,000.
    constexpr int kBuilds = 6'000;
    std::map<std::vector<std::int32_t>, int> seen;
    Order order;
    for (int build = 0; build < kBuilds; ++build) {
        FillPlayOrder(order, 3, true);
        ++seen[Positions(order, 3)];
    }
    ASSERT_EQ(seen.size(), 6u);
    const double expected = kBuilds / 6.0;
    double chiSquare = 0;
    for (const auto& [permutation, times] : seen) chiSquare += std::pow(times - expected, 2) / expected;
    EXPECT_LT(chiSquare, 30.0);
}

}  // namespace
