/*
 * Windows made here share one window procedure, which finds each window's setup by its handle,
 * answers DM_DRAGOVER from it and logs the drag messages. A drop is read out in full before its
 * drag information is freed, and a drag motion on a window with paths runs a whole DrgDrag inside
 * that one message. What was seen lives in function-local statics, since the procedure has no
 * fixture object to write to, so SetUp must empty them before each test. Tests drive the desktop,
 * then compare the log with messages built by Over, Leave and DropOn.
 */
#include "drag_fixture.h"

#include <array>
#include <map>
#include <ostream>

namespace pm::test {
namespace {

constexpr const char* kClass = "DragTestWindow";

// An entry is added only once WinCreateWindow has returned, so messages sent during creation find
// none and go to WinDefWindowProc.
std::map<HWND, DragWindowSetup>& Setups() {
    static std::map<HWND, DragWindowSetup> setups;
    return setups;
}

std::vector<DragMessage>& TheLog() {
    static std::vector<DragMessage> log;
    return log;
}

// The casts to SHORT keep the sign: a coordinate sent as 0xFFFF becomes -1, not 65535.
POINTL PosOf(MPARAM mp2) { return {static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))}; }

std::string Query(HSTR hstr, ULONG size) {
    // The fill is not zero on purpose: in a zeroed buffer the check for the terminator would pass
    // even if nothing had been written.
    std::string buffer(size, '\x7F');
    const ULONG length = DrgQueryStrName(hstr, size, buffer.data());
    EXPECT_EQ(buffer[length], '\0') << "always terminated";
    return buffer.substr(0, length);
}

void ReadDrop(PDRAGINFO info) {
    EXPECT_TRUE(DrgAccessDraginfo(info));
    // Copied while the record is still alive; after the free below the tests have only this copy.
    DragTest::DropHeader() = *info;
    for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
        const DRAGITEM* item = DrgQueryDragitemPtr(info, i);
        // Four handles per item, kept as bare values so that a test can check later that the
        // strings are gone.
        DragTest::DropHandles().insert(DragTest::DropHandles().end(), {item->hstrType, item->hstrRMF, item->hstrContainerName, item->hstrSourceName});
        DragTest::Dropped().push_back({Query(item->hstrRMF, 256), Query(item->hstrContainerName, 1023),
                                       Query(item->hstrSourceName, 1023)});
    }
    DrgFreeDraginfo(info);
}

void StartDrag(HWND hwnd, const DragWindowSetup& setup) {
    PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(setup.dragPaths.size()));
    ASSERT_NE(info, nullptr);
    for (ULONG i = 0; i < info->cditem; ++i) {
        const std::string& path = setup.dragPaths[i];
        DRAGITEM item;
        item.hwndItem = hwnd;
        item.ulItemID = i + 1;
        item.hstrType = DrgAddStrHandle("Binary Data");
        item.hstrRMF = DrgAddStrHandle(setup.format.c_str());
        // The folder keeps its slash: "/music/one.mp3" gives "/music/" and "one.mp3". Without a
        // slash, rfind gives npos, npos + 1 wraps to 0, and the whole path becomes the name with
        // an empty folder.
        item.hstrContainerName = DrgAddStrHandle(path.substr(0, path.rfind('/') + 1).c_str());
        item.hstrSourceName = DrgAddStrHandle(path.substr(path.rfind('/') + 1).c_str());
        ASSERT_TRUE(DrgSetDragitem(info, &item, sizeof item, i));
    }
    DRAGIMAGE image;
    image.hImage = WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE);
    image.fl = DRG_ICON;
    image.cxOffset = image.cyOffset = 8;
    // Set before the drag, and left set after the free: from then on the pointer serves to compare
    // log entries and to ask whether the record is gone, not to be read through.
    DragTest::DragInfo() = info;
    DragTest::DragResult() = DrgDrag(hwnd, info, &image, 1, VK_ENDDRAG, nullptr);
    DrgFreeDraginfo(info);
}

MRESULT DragWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto it = Setups().find(hwnd);
    if (it == Setups().end()) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const auto info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
    switch (msg) {
    case DM_DRAGOVER:
        TheLog().push_back({hwnd, msg, info, PosOf(mp2)});
        return MRFROM2SHORT(it->second.answer, it->second.operation);
    case DM_DRAGLEAVE: TheLog().push_back({hwnd, msg, info, {}}); return nullptr;
    case DM_DROP:
        TheLog().push_back({hwnd, msg, info, PosOf(mp2)});
        ReadDrop(info);
        return nullptr;
    case WM_BUTTON1MOTIONSTART:
        if (it->second.dragPaths.empty()) break;
        StartDrag(hwnd, it->second);
        return MRFROMLONG(TRUE);
    default: break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void DragTest::SetUp() {
    WinRegisterClass(desktop.Hab(), kClass, DragWindowProc, 0, 0);
    TheLog().clear();
    Dropped().clear();
    DropHandles().clear();
    DropHeader() = {};
    DragResult() = NULLHANDLE;
    DragInfo() = nullptr;
}

// Runs before the desktop member is destroyed, so messages that still arrive get the default
// handling.
void DragTest::TearDown() { Setups().clear(); }

HWND DragTest::Create(LONG x, LONG y, LONG cx, LONG cy, const DragWindowSetup& setup) {
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, kClass, nullptr, WS_VISIBLE, x, y, cx, cy, NULLHANDLE, HWND_TOP, 0,
                                      nullptr, nullptr);
    Setups()[hwnd] = setup;
    desktop.RunUntilIdle();
    return hwnd;
}

std::vector<DragMessage> DragTest::TakeLog() {
    // The log is emptied as it is taken, so a test that drags several times sees each drag alone.
    // The clear is needed because a moved-from vector has no specified content.
    std::vector<DragMessage> log = std::move(TheLog());
    TheLog().clear();
    return log;
}

std::vector<DroppedItem>& DragTest::Dropped() {
    static std::vector<DroppedItem> dropped;
    return dropped;
}

HWND& DragTest::DragResult() {
    static HWND result = NULLHANDLE;
    return result;
}

PDRAGINFO& DragTest::DragInfo() {
    static PDRAGINFO info = nullptr;
    return info;
}

bool DragMessage::operator==(const DragMessage& o) const {
    return hwnd == o.hwnd && msg == o.msg && info == o.info && pos.x == o.pos.x && pos.y == o.pos.y;
}

void PrintTo(const DragMessage& m, std::ostream* os) {
    const char* name = m.msg == DM_DRAGOVER ? "DM_DRAGOVER" : m.msg == DM_DRAGLEAVE ? "DM_DRAGLEAVE" : "DM_DROP";
    *os << name << " to " << m.hwnd << " info " << m.info << " at (" << m.pos.x << ", " << m.pos.y << ")";
}

DRAGINFO& DragTest::DropHeader() {
    static DRAGINFO header;
    return header;
}

std::vector<HSTR>& DragTest::DropHandles() {
    static std::vector<HSTR> handles;
    return handles;
}

DragMessage Over(HWND hwnd, PDRAGINFO info, LONG x, LONG y) { return {hwnd, DM_DRAGOVER, info, {x, y}}; }
DragMessage Leave(HWND hwnd, PDRAGINFO info) { return {hwnd, DM_DRAGLEAVE, info, {}}; }
DragMessage DropOn(HWND hwnd, PDRAGINFO info, LONG x, LONG y) { return {hwnd, DM_DROP, info, {x, y}}; }

}  // namespace pm::test
