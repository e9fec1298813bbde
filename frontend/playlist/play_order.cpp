#include "playlist/play_order.h"

#include <algorithm>
#include <bitset>
#include <numeric>
#include <random>

#include "pm/dos.h"

namespace {

// A generator seeded anew for every order, from the millisecond counter, the number of orders
// drawn so far and the system's entropy: two orders drawn within one millisecond still differ.
// Orders are built on the user-interface thread only.
std::mt19937& FreshGenerator() {
    static std::mt19937 generator;
    static std::uint32_t ordersDrawn = 0;
    ULONG milliseconds = 0;
    DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &milliseconds, sizeof milliseconds);
    std::seed_seq seed{static_cast<std::uint32_t>(milliseconds), ++ordersDrawn, std::random_device{}()};
    generator.seed(seed);
    return generator;
}

}  // namespace

void FillPlayOrder(std::span<std::int32_t, kMaxSongs> order, std::int32_t count, bool random) {
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kMaxSongs));
    if (!random) {
        std::iota(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), 1);
        return;
    }
    std::fill(order.begin(), order.end(), 0);
    if (n == 0) return;
    // Draw a slot uniformly, and again while it is taken: every permutation is equally likely.
    std::mt19937& generator = FreshGenerator();
    std::uniform_int_distribution<std::int32_t> draw(1, static_cast<std::int32_t>(n));
    std::bitset<kMaxSongs + 1> taken;
    for (std::size_t position = 0; position < n; ++position) {
        std::int32_t slot = draw(generator);
        while (taken[static_cast<std::size_t>(slot)]) slot = draw(generator);
        taken[static_cast<std::size_t>(slot)] = true;
        order[position] = slot;
    }
}
