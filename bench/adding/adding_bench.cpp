// Hands the real front end (on the test host, headless) a folder and measures:
//  - the wall time from the hand-over until the worker's last message is handled and every
//    row holds its song's information;
//  - the longest time a message posted to the main window waited to be handled meanwhile: a
//    probe thread posts one every 2 ms, so this is the longest gap of the user-interface
//    thread's loop, what a key or a click would wait for.
// Prints one line: "adding: N rows in S s, longest loop gap G ms".
//
// Usage: bench_adding FOLDER
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/private_messages.h"
#include "playlist/add_queue.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "container_rows.h"
#include "pm/msgbox_testing.h"
#include "test_host.h"

BOOL RegisterPlayerResources();

namespace {

using Clock = std::chrono::steady_clock;

constexpr ULONG kProbe = WM_USER + 0x7F;

std::atomic<std::int64_t> longestWaitNs{0};
std::atomic<bool> finished{false};
std::atomic<int> filledRows{0};
PFNWP mainProc = nullptr;
PFNWP listProc = nullptr;
const std::unique_ptr<AddRequest>* queueHead = nullptr;
const PlaylistWindow* watchedWindow = nullptr;

std::int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

MRESULT ProbedMainProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    if (message != kProbe) return mainProc(window, message, mp1, mp2);
    const std::int64_t posted = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(mp1)) * 1000;
    const std::int64_t waited = NowNs() - posted;
    std::int64_t longest = longestWaitNs.load();
    while (waited > longest && !longestWaitNs.compare_exchange_weak(longest, waited)) {}
    return nullptr;
}

MRESULT WatchedListProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    const MRESULT result = listProc(window, message, mp1, mp2);
    if (message == PLM_ADDDONE && *queueHead == nullptr) {
        const auto rows = ContainerRows(watchedWindow->PlaylistContainer);
        const auto filled = std::count_if(rows.begin(), rows.end(), [](const PlaylistRow* row) { return row->Info != nullptr; });
        filledRows = static_cast<int>(filled);
        finished = filled == static_cast<std::ptrdiff_t>(rows.size());
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_adding FOLDER\n");
        return 2;
    }
    testhost::TempFolder home;
    testhost::HostOptions options;
    options.guardMs = 60000;
    testhost::TestHost host(options);
    if (!RegisterPlayerResources() || !host.Start()) return 1;
    pm::testing::SetMessageBoxAnswerer([](const pm::testing::MessageBoxShown&) { return MBID_OK; });
    queueHead = &host.Item<const std::unique_ptr<AddRequest>>(OrdAddQueue);
    auto& window = host.Item<PlaylistWindow>(OrdPlaylistWindow);
    watchedWindow = &window;
    mainProc = WinSubclassWindow(host.Client(), ProbedMainProc);

    std::atomic<bool> probing{true};
    std::thread probe([&] {
        while (probing) {
            WinPostMsg(host.Client(), kProbe, reinterpret_cast<MPARAM>(static_cast<std::intptr_t>(NowNs() / 1000)), nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const Clock::time_point start = Clock::now();
    host.HandOver({argv[1]});
    while (window.PlaylistClient == NULLHANDLE) std::this_thread::yield();
    listProc = WinSubclassWindow(window.PlaylistClient, WatchedListProc);
    while (!finished && Clock::now() - start < std::chrono::seconds(60)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    probing = false;
    probe.join();
    if (!finished) {
        std::fprintf(stderr, "adding did not finish within 60 s\n");
        return 1;
    }
    std::printf("adding: %d rows in %.3f s, longest loop gap %.1f ms\n", filledRows.load(), seconds,
                static_cast<double>(longestWaitNs.load()) / 1e6);
    return host.Close() == 0u ? 0 : 1;
}
