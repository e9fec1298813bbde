/*
 * Checks that DosQueryMemoryInUse refuses a null pointer and that its figure rises by at least the
 * size of a block allocated between two readings.
 */
#include <memory>

#include <gtest/gtest.h>

#include "pm/dos.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang tells of its sanitizers through __has_feature, GCC through the macros tested below.
#define PMOS_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PMOS_SANITIZED_HEAP 1
#endif

namespace {

TEST(DosQueryMemoryInUse, GrowsWithAnAllocation) {
    EXPECT_EQ(DosQueryMemoryInUse(nullptr), ERROR_INVALID_PARAMETER);
#ifdef PMOS_SANITIZED_HEAP
    GTEST_SKIP() << "the sanitizers bring their own heap, which the C library does not count";
#else
    constexpr std::size_t kBlock = 1 << 20;
    std::uint64_t before = 0;
    ASSERT_EQ(DosQueryMemoryInUse(&before), NO_ERROR);
    auto block = std::make_unique<char[]>(kBlock);
    // Using the block here and after the second reading keeps the allocation from being optimized
    // away.
    block[kBlock - 1] = 1;
    std::uint64_t after = 0;
    ASSERT_EQ(DosQueryMemoryInUse(&after), NO_ERROR);
    // The heap may add its own overhead, so more is fine.
    EXPECT_GE(after - before, kBlock);
    EXPECT_EQ(block[kBlock - 1], 1);
#endif
}

}  // namespace
