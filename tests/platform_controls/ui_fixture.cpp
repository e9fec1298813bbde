#include "ui_fixture.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "gpi/png.h"

namespace pm::test {
namespace {

constexpr PCSZ kRunnerClass = "TestRunner";
constexpr ULONG kRunNow = WM_USER;        // mp1: const std::function<void()>*
constexpr ULONG kRunPosted = WM_USER + 1; // mp1: std::function<void()>*, owned by the message
constexpr int kGuardMs = 10000;

MRESULT RunnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case kRunNow: (*static_cast<const std::function<void()>*>(PVOIDFROMMP(mp1)))(); return nullptr;
    case kRunPosted: {
        const std::unique_ptr<std::function<void()>> call(static_cast<std::function<void()>*>(PVOIDFROMMP(mp1)));
        (*call)();
        return nullptr;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

UiTest::UiTest() {
    std::mutex mutex;
    std::condition_variable cv;
    bool ready = false;
    ui_ = std::make_unique<pm::testing::UiThread>([&, this] {
        const HAB hab = WinInitialize(0);
        const HMQ hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, kRunnerClass, RunnerProc, 0, 0);
        const HWND runner = WinCreateWindow(HWND_DESKTOP, kRunnerClass, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_BOTTOM, 0,
                                            nullptr, nullptr);
        {
            // Notified under the lock: the waiting constructor owns the condition variable and
            // may end as soon as it gets the lock.
            std::lock_guard lock(mutex);
            queue_ = hmq;
            runner_ = runner;
            ready = true;
            cv.notify_all();
        }
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });
    std::unique_lock lock(mutex);
    if (!cv.wait_for(lock, std::chrono::milliseconds(kGuardMs), [&] { return ready; })) ADD_FAILURE() << "the UI thread did not start";
}

UiTest::~UiTest() {
    // WM_QUIT ends every nested loop too (each posts it again for the loop outside).
    WinPostQueueMsg(queue_, WM_QUIT, nullptr, nullptr);
    if (!ui_->Join(kGuardMs)) ADD_FAILURE() << "the UI thread did not end";
}

void UiTest::OnUi(const std::function<void()>& call) { WinSendMsg(runner_, kRunNow, MPFROMP(&call), nullptr); }

void UiTest::StartOnUi(std::function<void()> call) {
    auto owned = std::make_unique<std::function<void()>>(std::move(call));
    if (WinPostMsg(runner_, kRunPosted, MPFROMP(owned.get()), nullptr)) owned.release();
}

void UiTest::Idle() { ASSERT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle); }

std::string UiTest::CapturePath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ZEPHTUN_BINARY_DIR) / "captures";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

gpi::Surface UiTest::Screen() const {
    const std::string path = CapturePath("screen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    gpi::Surface screen;
    EXPECT_TRUE(desktop.CaptureDesktop(path) && gpi::ReadPng(path, screen));
    std::filesystem::remove(path);
    return screen;
}

RECTL ScreenRect(HWND hwnd) {
    RECTL r{};
    if (!WinQueryWindowRect(hwnd, &r)) return r;
    POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace pm::test
