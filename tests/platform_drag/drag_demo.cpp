// The drag demo, a program on the whole layer for the end-to-end runs with real peers of the
// desktop's drag and drop: a frame with three zones side by side. "Drop here" takes drops
// (DOR_DROP, DO_COPY) and shows the names dropped; "No drops" refuses them (DOR_NODROP); "Drag
// me" drags the file named on the command line (one DRM_OS2FILE item, as the playlist offers
// its rows). Escape quits.
//
// Lines on stdout: "zone <drop|refuse|drag> <x> <y>" (the zone's middle, X screen coordinates)
// and "ready" once shown; "over <zone> <items>" when a drag comes over a zone, "leave <zone>",
// "drop <zone> <items>" and one "item <format>|<folder>|<name>" per item (names read with the
// buffer sizes of the player's windows), "dragged <drop|refuse|drag|none>" when our drag ends.
#include <cstdio>
#include <string>
#include <vector>

#include "pm/drag.h"
#include "pm/gpi.h"
#include "pm/static.h"
#include "pm/win.h"

namespace {

constexpr PCSZ kZoneClass = "DragDemoZone";
constexpr LONG kZoneWidth = 200, kZoneHeight = 160, kGap = 10;

struct Zone {
    const char* name;
    const char* label;
    ULONG color, hotColor;
    HWND hwnd = NULLHANDLE;
    bool hot = false;                  // a drag is over it
    std::vector<std::string> shown;    // names dropped last
};

Zone g_zones[] = {{"drop", "Drop here", 0x206030, 0x30A050, NULLHANDLE, false, {}},
                  {"refuse", "No drops", 0x702020, 0x903030, NULLHANDLE, false, {}},
                  {"drag", "Drag me", 0x203070, 0x3050A0, NULLHANDLE, false, {}}};
std::string g_dragPath;   // the file the drag zone offers

Zone* ZoneOf(HWND hwnd) {
    for (Zone& z : g_zones) {
        if (z.hwnd == hwnd) return &z;
    }
    return nullptr;
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Query(HSTR hstr, ULONG size) {
    std::string buffer(size, '\0');
    buffer.resize(DrgQueryStrName(hstr, size, buffer.data()));
    return buffer;
}

void SetHot(Zone& z, bool hot) {
    if (z.hot == hot) return;
    z.hot = hot;
    WinInvalidateRect(z.hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd, const Zone& z) {
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, z.hot ? z.hotColor : z.color);
    GpiSetColor(hps, 0xFFFFFF);
    POINTL at{10, all.yTop - 24};
    GpiCharStringAt(hps, &at, static_cast<LONG>(std::string(z.label).size()), z.label);
    std::vector<std::string> lines = z.shown;
    if (&z == &g_zones[2]) lines = {g_dragPath.substr(g_dragPath.rfind('/') + 1)};
    for (const std::string& line : lines) {
        at.y -= 18;
        GpiCharStringAt(hps, &at, static_cast<LONG>(line.size()), line.c_str());
    }
    WinEndPaint(hps);
}

MRESULT Dropped(Zone& z, PDRAGINFO info) {
    SetHot(z, false);
    DrgAccessDraginfo(info);
    const ULONG count = DrgQueryDragitemCount(info);
    Say(std::string("drop ") + z.name + " " + std::to_string(count));
    z.shown.clear();
    for (ULONG i = 0; i < count; ++i) {
        const DRAGITEM* item = DrgQueryDragitemPtr(info, i);
        const std::string folder = Query(item->hstrContainerName, 1024), name = Query(item->hstrSourceName, 1024);
        Say("item " + Query(item->hstrRMF, 256) + "|" + folder + "|" + name);
        z.shown.push_back(name);
    }
    DrgFreeDraginfo(info);
    return nullptr;
}

void DragOut(HWND hwnd) {
    PDRAGINFO info = DrgAllocDraginfo(1);
    if (!info) return;
    DRAGITEM item;
    item.hwndItem = hwnd;
    item.ulItemID = 1;
    item.hstrType = DrgAddStrHandle("Binary Data");
    item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    item.hstrContainerName = DrgAddStrHandle(g_dragPath.substr(0, g_dragPath.rfind('/') + 1).c_str());
    item.hstrSourceName = DrgAddStrHandle(g_dragPath.substr(g_dragPath.rfind('/') + 1).c_str());
    DRAGIMAGE image;
    image.hImage = WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE);
    image.fl = DRG_ICON;
    image.cxOffset = image.cyOffset = 8;
    if (DrgSetDragitem(info, &item, sizeof item, 0)) {
        const HWND target = DrgDrag(hwnd, info, &image, 1, VK_ENDDRAG, nullptr);
        const Zone* to = ZoneOf(target);
        Say(std::string("dragged ") + (to ? to->name : "none"));
    }
    DrgFreeDraginfo(info);
}

MRESULT ZoneProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Zone* z = ZoneOf(hwnd);
    if (!z) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const bool takes = z == &g_zones[0];
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *z); return nullptr;
    case DM_DRAGOVER:
        if (!z->hot) Say(std::string("over ") + z->name + " " + std::to_string(DrgQueryDragitemCount(static_cast<PDRAGINFO>(mp1))));
        SetHot(*z, true);
        return takes ? MRFROM2SHORT(DOR_DROP, DO_COPY) : MRFROM2SHORT(DOR_NODROP, 0);
    case DM_DRAGLEAVE:
        Say(std::string("leave ") + z->name);
        SetHot(*z, false);
        return nullptr;
    case DM_DROP: return Dropped(*z, static_cast<PDRAGINFO>(mp1));
    case WM_BUTTON1MOTIONSTART:
        if (z == &g_zones[2]) DragOut(hwnd);
        return MRFROMLONG(TRUE);
    case WM_CHAR: {
        const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
        if (!(key.fs & KC_KEYUP) && (key.fs & KC_VIRTUALKEY) && key.vkey == VK_ESC) WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        return MRFROMLONG(TRUE);
    }
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char** argv) {
    g_dragPath = argc > 1 ? argv[1] : "/tmp/nothing.mp3";
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, kZoneClass, ZoneProc, CS_SIZEREDRAW, 0);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_BORDER;
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_STATIC, "Drag demo", 0, 0, 0, &client);
    if (!frame || !client) return 1;
    const LONG cx = 3 * kZoneWidth + 4 * kGap, cy = kZoneHeight + 2 * kGap;
    WinSetWindowPos(frame, HWND_TOP, 20, 400, cx + 2, cy + 22, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    for (int i = 0; i < 3; ++i) {
        Zone& z = g_zones[i];
        z.hwnd = WinCreateWindow(client, kZoneClass, nullptr, WS_VISIBLE, kGap + i * (kZoneWidth + kGap), kGap, kZoneWidth,
                                 kZoneHeight, client, HWND_TOP, 0, nullptr, nullptr);
        POINTL middle{kZoneWidth / 2, kZoneHeight / 2};
        WinMapWindowPoints(z.hwnd, HWND_DESKTOP, &middle, 1);
        Say(std::string("zone ") + z.name + " " + std::to_string(middle.x) + " " + std::to_string(screenHeight - 1 - middle.y));
    }
    WinSetFocus(HWND_DESKTOP, g_zones[0].hwnd);
    Say("ready");

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
