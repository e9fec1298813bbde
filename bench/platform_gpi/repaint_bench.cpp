// A full repaint of a 600 x 300 window: background, 30 lines of text, a frame of lines.
// The goal is under 2 ms per repaint.
#include <benchmark/benchmark.h>

#include <string>

#include "gpi/surface.h"
#include "gpi/window_ps.h"
#include "pm/gpi.h"

namespace {

constexpr LONG kWidth = 600;
constexpr LONG kHeight = 300;

// The surface and the texts are made once, but the presentation space is created and destroyed
// inside the timed loop, so its cost belongs to each repaint.
void RepaintWithText(benchmark::State& state, const char* font) {
    pm::gpi::Surface frame(kWidth, kHeight);
    pm::gpi::WindowPSParams params;
    params.target = &frame;
    params.clip = {{0, 0, kWidth, kHeight}};
    params.fontNameSize = font;
    std::string lines[30];
    for (int i = 0; i < 30; ++i) {
        lines[i] = std::to_string(i + 1) + ". Artist number " + std::to_string(i * 7) +
                   " - A song title of a usual length (Live) 04:3" + std::to_string(i % 10) + " 192 kbit/s";
    }
    for (auto _ : state) {
        const HPS hps = pm::gpi::CreateWindowPS(params);
        // Switches the new space to RGB, so the colours below are taken as RGB values, not as
        // table indexes. Each pass has a fresh space and needs this again.
        GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
        const RECTL all{0, 0, kWidth, kHeight};
        WinFillRect(hps, &all, 0xFFFFFF);
        LONG drawn = 0;
        for (int i = 0; i < 30; ++i) {
            RECTL line{4, kHeight - 10 * (i + 1), kWidth - 4, kHeight - 10 * i};
            drawn += WinDrawText(hps, -1, lines[i].c_str(), &line, 0x000000, 0xFFFFFF, DT_LEFT | DT_VCENTER);
        }
        GpiSetColor(hps, 0x808080);
        // GpiBox includes its corners, hence 599 and 299.
        const POINTL corner{0, 0}, opposite{kWidth - 1, kHeight - 1};
        GpiMove(hps, &corner);
        GpiBox(hps, DRO_OUTLINE, &opposite, 0, 0);
        pm::gpi::DestroyWindowPS(hps);
        benchmark::DoNotOptimize(drawn);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

void BM_RepaintHelv(benchmark::State& state) { RepaintWithText(state, "8.Helv"); }
void BM_RepaintHelvLarger(benchmark::State& state) { RepaintWithText(state, "10.Helv"); }
BENCHMARK(BM_RepaintHelv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintHelvLarger)->Unit(benchmark::kMicrosecond);

// One tick of the scrolling title: a 230 x 16 copy from the strip bitmap into the window.
void BM_StripTick(benchmark::State& state) {
    pm::gpi::Surface frame(260, 96);
    pm::gpi::WindowPSParams params;
    params.target = &frame;
    params.clip = {{0, 0, 260, 96}};
    const HPS window = pm::gpi::CreateWindowPS(params);
    const HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{700, 16};
    const HPS strip = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC | GPIT_MICRO);
    BITMAPINFOHEADER2 header;
    header.cx = 700;
    header.cy = 16;
    header.cPlanes = 1;
    header.cBitCount = 8;
    // No bits are passed in: the benchmark measures the copying, not what the strip shows.
    const HBITMAP bitmap = GpiCreateBitmap(strip, &header, 0, nullptr, nullptr);
    GpiSetBitmap(strip, bitmap);
    LONG offset = 0;
    for (auto _ : state) {
        // Target corners first, then the source's lower left. Three points mean a copy without
        // stretching: 234 - 4 = 230 wide, 85 - 69 = 16 high.
        const POINTL points[] = {{4, 69}, {234, 85}, {offset, 0}};
        benchmark::DoNotOptimize(GpiBitBlt(window, strip, 3, points, ROP_SRCCOPY, BBO_IGNORE));
        // Offsets run from 0 to 469, and 469 + 230 = 699 still lies within the 700 pels of the
        // strip.
        offset = (offset + 1) % 470;
    }
    // The bitmap must be out of the space before it can be deleted, and the space goes before the
    // device context it is tied to.
    GpiSetBitmap(strip, NULLHANDLE);
    GpiDeleteBitmap(bitmap);
    GpiDestroyPS(strip);
    DevCloseDC(dc);
    pm::gpi::DestroyWindowPS(window);
}
BENCHMARK(BM_StripTick)->Unit(benchmark::kMicrosecond);

}  // namespace
