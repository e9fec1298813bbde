// A small program on the windowing layer, for the end-to-end test on a real X server: a framed
// window at a fixed place whose client reports on stdout what arrives (one line a message) and
// shows it: each click flips the colour of its box, a drag draws its path, typed characters are
// written across the bottom. Escape quits.
//
// Lines: "ready <frame x> <frame y> <client x> <client y> <cx> <cy>" (desktop coordinates) once
// shown, "down|up|move|click|motionstart|motionend <x> <y>" (client coordinates) for button 1
// and the pointer while it is held, "char <fs hex> <chr hex> <vk hex>" for keys.
#include <cstdio>
#include <string>
#include <vector>

#include "pm/gpi.h"
#include "pm/win.h"

namespace {

constexpr PCSZ kClientClass = "SdlDemoClient";
constexpr LONG kBackground = 0x203040;
constexpr LONG kBoxColours[2] = {0xE0A000, 0x20C040};
constexpr RECTL kBox{20, 60, 100, 140};

struct Demo {
    int clicks = 0;
    bool dragging = false;
    std::vector<POINTL> path;   // where the pointer went while button 1 was held
    std::string typed;
} g_demo;   // one client window per program

void Report(const char* what, MPARAM mp1) {
    std::printf("%s %d %d\n", what, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
    std::fflush(stdout);
}

void Paint(HWND hwnd) {
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, kBackground);
    WinFillRect(hps, &kBox, kBoxColours[g_demo.clicks % 2]);
    GpiSetColor(hps, 0xFFFFFF);
    if (g_demo.path.size() > 1) {
        GpiMove(hps, &g_demo.path.front());
        GpiPolyLine(hps, static_cast<LONG>(g_demo.path.size() - 1), g_demo.path.data() + 1);
    }
    const POINTL at{8, 8};
    const std::string line = "typed: " + g_demo.typed;
    GpiCharStringAt(hps, &at, static_cast<LONG>(line.size()), line.c_str());
    WinEndPaint(hps);
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return nullptr;
    case WM_BUTTON1DOWN:
        Report("down", mp1);
        g_demo.dragging = true;
        g_demo.path = {{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))}};
        WinSetCapture(HWND_DESKTOP, hwnd);
        WinSetFocus(HWND_DESKTOP, hwnd);
        return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
        if (g_demo.dragging) {
            Report("move", mp1);
            g_demo.path.push_back({static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))});
            WinInvalidateRect(hwnd, nullptr, FALSE);
        }
        break;
    case WM_BUTTON1UP:
        Report("up", mp1);
        g_demo.dragging = false;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        return MRFROMLONG(TRUE);
    case WM_BUTTON1CLICK:
        Report("click", mp1);
        ++g_demo.clicks;
        WinInvalidateRect(hwnd, &kBox, FALSE);
        return MRFROMLONG(TRUE);
    case WM_BUTTON1MOTIONSTART: Report("motionstart", mp1); return MRFROMLONG(TRUE);
    case WM_BUTTON1MOTIONEND: Report("motionend", mp1); return MRFROMLONG(TRUE);
    case WM_CHAR: {
        const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
        std::printf("char %04X %04X %04X\n", key.fs, key.chr, key.vkey);
        std::fflush(stdout);
        if (key.fs & KC_KEYUP) return MRFROMLONG(TRUE);
        if ((key.fs & KC_VIRTUALKEY) && key.vkey == VK_ESC) {
            WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        } else if ((key.fs & KC_CHAR) && key.chr >= ' ' && key.chr < 0x7F && !(key.fs & (KC_CTRL | KC_ALT))) {
            g_demo.typed += static_cast<char>(key.chr);
            WinInvalidateRect(hwnd, nullptr, FALSE);
        }
        return MRFROMLONG(TRUE);
    }
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main() {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, kClientClass, ClientProc, CS_SIZEREDRAW, 0);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_BORDER;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, "SDL demo", 0, 0, 0, &client);
    if (!frame || !client) return 1;
    WinSetWindowPos(frame, HWND_TOP, 100, 300, 320, 220, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    WinSetFocus(HWND_DESKTOP, client);

    SWP f, c;
    WinQueryWindowPos(frame, &f);
    WinQueryWindowPos(client, &c);
    std::printf("ready %d %d %d %d %d %d\n", f.x, f.y, f.x + c.x, f.y + c.y, c.cx, c.cy);
    std::fflush(stdout);

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);

    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
