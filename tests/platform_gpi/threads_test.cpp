// Drawing from several threads at once: the layer serializes its calls, and each thread's
// pictures come out as they would alone.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "gpi_fixture.h"

using gpi_test::MemoryPS;

namespace {

// A small scene with text (sharing fonts and glyph caches), lines and a bitmap copy.
std::string DrawScene(int seed) {
    MemoryPS m(64, 24);
    FATTRS attrs;
    std::strcpy(attrs.szFacename, seed % 2 == 0 ? "System VIO" : "Helv");
    attrs.lMaxBaselineExt = 16;
    attrs.lAveCharWidth = 8;
    GpiCreateLogFont(m.ps(), nullptr, 1, &attrs);
    GpiSetCharSet(m.ps(), 1);
    RECTL r{0, 4, 64, 20};
    WinDrawText(m.ps(), -1, seed % 3 == 0 ? "Zephtun \xE9" : "Play 1:05", &r, 0, 0xFFFFFF, DT_CENTER);
    GpiSetColor(m.ps(), 0x000000);
    const POINTL from{0, 0}, to{63, 3 + seed % 4};
    GpiMove(m.ps(), &from);
    GpiLine(m.ps(), &to);
    const POINTL copy[] = {{0, 20}, {32, 24}, {16, 8}, {32, 12}};
    GpiBitBlt(m.ps(), m.ps(), 4, copy, ROP_SRCCOPY, BBO_IGNORE);
    return m.Picture();
}

TEST(Threads, ConcurrentDrawingMatchesDrawingAlone) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::vector<std::string> expected;
    for (int seed = 0; seed < 12; ++seed) expected.push_back(DrawScene(seed));

    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const int seed = (t * kRounds + round) % 12;
                if (DrawScene(seed) != expected[static_cast<std::size_t>(seed)]) ++mismatches[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

}  // namespace
