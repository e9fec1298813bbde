// Accelerator tables: the handles, the table of each frame, and the pre-translation hook that
// turns matching keys into commands before they are delivered.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "accel_match.h"
#include "pm/menu.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

// Shared by all threads, so every access holds the mutex. Frames refer to tables by handle, which
// lets several frames use one table; handles count upwards and are not given out again after a
// table is destroyed.
struct AccelRegistry {
    std::mutex mutex;
    std::map<HACCEL, std::vector<ACCEL>> tables;
    std::map<HWND, HACCEL> frames;
    HACCEL next = 0x7A000001;
};

AccelRegistry& Registry() {
    static AccelRegistry registry;
    return registry;
}

HACCEL AddTable(std::vector<ACCEL> entries) {
    AccelRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    const HACCEL handle = r.next++;
    r.tables[handle] = std::move(entries);
    return handle;
}

// The entry of the frame's table that the key matches; nothing when the frame has no table.
std::optional<ACCEL> MatchOfFrame(HWND frame, const CHARMSG& key, bool& hasTable) {
    // The entry is returned as a copy, because a pointer into the table could dangle once the lock
    // is released and another thread destroys it. hasTable tells a frame without a table from one
    // whose table lacks the key.
    AccelRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    hasTable = false;
    const auto f = r.frames.find(frame);
    if (f == r.frames.end()) return std::nullopt;
    const auto t = r.tables.find(f->second);
    if (t == r.tables.end()) return std::nullopt;
    hasTable = true;
    if (const ACCEL* entry = FindAccel(t->second, key)) return *entry;
    return std::nullopt;
}

// Turns the key message into the command in place: a system command goes to the frame itself, an
// ordinary one to its client window, or to the frame when it has none.
void Rewrite(QMSG& qmsg, HWND frame, const ACCEL& entry) {
    if (entry.fs & AF_SYSCOMMAND) {
        qmsg.hwnd = frame;
        qmsg.msg = WM_SYSCOMMAND;
    } else {
        const HWND client = WinWindowFromID(frame, FID_CLIENT);
        qmsg.hwnd = client ? client : frame;
        qmsg.msg = WM_COMMAND;
    }
    qmsg.mp1 = MPFROMSHORT(entry.cmd);
    qmsg.mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
}

bool TranslateAccelerator(QMSG& qmsg) {
    if (qmsg.msg != WM_CHAR || win::InputGrabbed()) return false;
    const CHARMSG key = CHARMSGFROMMP(qmsg.mp1, qmsg.mp2);
    if (key.fs & KC_KEYUP) return false;
    // Starts at the window the key is meant for and climbs through its parents, so the innermost
    // table with a matching entry wins and an unmatched key goes on to outer frames.
    for (HWND w = qmsg.hwnd; w && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
        bool hasTable = false;
        const std::optional<ACCEL> entry = MatchOfFrame(w, key, hasTable);
        // A disabled frame with a table ends the search even without a match, so its keys do not
        // trigger commands of the frames around it.
        if (hasTable && !WinIsWindowEnabled(w)) return false;
        if (entry) {
            Rewrite(qmsg, w, *entry);
            return false;   // changed in place, delivered as the command
        }
    }
    return false;
}

// One hook per queue: a thread that made a new queue (a new desktop in tests) gets it again.
void EnsureHook() {
    thread_local HMQ hooked = NULLHANDLE;   // queue handles are never used again
    const HMQ queue = win::CurrentThreadQueue().hmq;
    if (!queue || hooked == queue) return;
    win::AddPreTranslateHook(TranslateAccelerator);
    hooked = queue;
}

}  // namespace
}  // namespace pm::ctl

using namespace pm::ctl;

HACCEL WinLoadAccelTable(HAB, HMODULE hmod, ULONG idAccelTable) {
    const AccelTableTemplate* table = pm::win::FindAccelTableTemplate(hmod, idAccelTable);
    if (!table) return NULLHANDLE;
    return AddTable({table->entries.begin(), table->entries.end()});
}

HACCEL WinCreateAccelTable(HAB, const ACCELTABLE* pAccelTable) {
    if (!pAccelTable) return NULLHANDLE;
    // The entries are copied, so the caller may free its table afterwards.
    const ACCEL* first = pAccelTable->aaccel;
    return AddTable({first, first + pAccelTable->cAccel});
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
    AccelRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    if (r.tables.erase(haccel) == 0) return FALSE;
    // Frames that used the table lose it too, so the frames map holds no handle of a destroyed
    // table.
    std::erase_if(r.frames, [haccel](const auto& entry) { return entry.second == haccel; });
    return TRUE;
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
    if (!hwndFrame || !WinIsWindow(NULLHANDLE, hwndFrame) || !pm::win::CurrentThreadQueue().hmq) return FALSE;
    {
        // This block releases the lock before EnsureHook runs.
        AccelRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        if (haccel && !r.tables.contains(haccel)) return FALSE;
        // Entries of windows that are gone are swept out here, on the next set call. A null handle
        // below takes the frame's table away.
        std::erase_if(r.frames, [](const auto& entry) { return !WinIsWindow(NULLHANDLE, entry.first); });
        if (haccel) {
            r.frames[hwndFrame] = haccel;
        } else {
            r.frames.erase(hwndFrame);
        }
    }
    EnsureHook();
    return TRUE;
}

HACCEL WinQueryAccelTable(HAB, HWND hwndFrame) {
    AccelRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    const auto f = r.frames.find(hwndFrame);
    return f == r.frames.end() ? NULLHANDLE : f->second;
}
