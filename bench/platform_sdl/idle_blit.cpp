// What an idle player costs: a UI thread whose only work is a 20-ms timer that scrolls a
// 230 x 16 strip of its window by one pel (GpiBitBlt within the window), as the main window's
// scrolling title does. Prints the process's CPU time over the run as a share of one core.
//
// Usage: idle_blit [SECONDS] [--no-timer]   (run it on the backend to measure, e.g. sdl on Xvfb)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pm/gpi.h"
#include "pm/win.h"

namespace {

constexpr PCSZ kClass = "IdleBlitClient";
constexpr ULONG kTimerId = 1;
constexpr RECTL kStrip{10, 10, 240, 26};   // 230 x 16
long g_ticks = 0;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Paint(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, 0x000000);
    for (LONG x = kStrip.xLeft; x < kStrip.xRight + 1; x += 4) {   // stripes, so the scroll moves pels
        const RECTL stripe{x, kStrip.yBottom, x + 2, kStrip.yTop};
        WinFillRect(hps, &stripe, 0x40FF40);
    }
    WinEndPaint(hps);
}

void Scroll(HWND hwnd) {
    ++g_ticks;
    HPS hps = WinGetPS(hwnd);
    const POINTL points[3] = {{kStrip.xLeft, kStrip.yBottom}, {kStrip.xRight, kStrip.yTop}, {kStrip.xLeft + 1, kStrip.yBottom}};
    GpiBitBlt(hps, hps, 3, points, ROP_SRCCOPY, BBO_IGNORE);
    WinReleasePS(hps);
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return nullptr;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == kTimerId) {
            Scroll(hwnd);
            return nullptr;
        }
        break;
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const bool timer = !(argc > 2 && std::strcmp(argv[2], "--no-timer") == 0);

    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, kClass, ClientProc, 0, 0);
    ULONG flags = FCF_BORDER;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClass, "idle", 0, 0, 0, &client);
    WinSetWindowPos(frame, HWND_TOP, 100, 100, 260, 40, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    WinUpdateWindow(frame);

    // A second timer ends the run; the measurement starts once the window is up.
    constexpr ULONG kEndTimer = 2;
    WinStartTimer(hab, NULLHANDLE, kEndTimer, static_cast<ULONG>(seconds) * 1000);
    if (timer) WinStartTimer(hab, client, kTimerId, 20);
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        if (qmsg.msg == WM_TIMER && qmsg.hwnd == NULLHANDLE) break;
        WinDispatchMsg(hab, &qmsg);
    }

    const double cpu = CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("backend=%s timer=%s wall_s=%.2f cpu_s=%.3f cpu_percent=%.2f ticks=%ld ticks_per_s=%.1f\n",
                std::getenv("PM_BACKEND") ? std::getenv("PM_BACKEND") : "(chosen)", timer ? "20ms" : "none", wall, cpu,
                100.0 * cpu / wall, g_ticks, g_ticks / wall);

    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
