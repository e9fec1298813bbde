// A stand-in front end for testing the player host at its real boundary. Built as libzephtun.so
// into a folder of its own beside a copy of the real player. It reads its script from the
// player's command line (through AcquireArguments, as the real front end reads its arguments),
// passes the orders through qel_msg, and writes every report it receives, one per line, to the
// file named by ZEPHTUN_SCRIPT_LOG. A close asked of its window (WM_CLOSE) is recorded as CLOSE;
// the script goes on.
//
// Script steps:  play=FILE  stop  pause  forward-down  forward-up  backward-down  backward-up
//                volume=N  mono=N  downsample=N  buffers=N  priority=N
//                wait=MS  until-time=N  until-time-at-most=N  until-stop  until-args=N  exit=N  guard=SECONDS
//                has-menu=MENU:ITEM,ITEM...  checked=MENU:ITEM  has-accel=TABLE  has-bitmaps=FIRST-LAST
// Every until- step fails the run (exit status 3, a TIMEOUT line) when what it waits for does
// not come within the guard time (30 s unless a guard step set another).
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/argument_block.h"
#include "host/entry.h"
#include "host/orders.h"
#include "host/reports.h"
#include "pm/accel.h"
#include "pm/gpi.h"
#include "pm/menu.h"
#include "pm/win.h"

namespace {

// Private messages of the script window. They share one switch with the GUIM_ reports, so their
// values must differ from those.
constexpr ULONG kNextStep = WM_USER + 1;
constexpr ULONG kWaitOver = WM_USER + 2;   // mp1: the step it was set for
constexpr ULONG kGuardOver = WM_USER + 3;  // mp1: the step it was set for

// Posts messages to the script window when their time comes, from a thread of its own, so the
// script depends on nothing of the layer but posting from another thread.
class Alarms {
public:
    void Start(HWND window) {
        window_ = window;
        thread_ = std::thread([this] { Run(); });
    }
    // Joins the thread, so Start() must have run before. Alarms not yet due are dropped, and after
    // the return nothing more is posted to the window.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // Alarms cannot be cancelled. One that is no longer wanted still arrives, and the receiver
    // uses the step number to ignore it.
    void Set(ULONG message, std::chrono::milliseconds delay, std::size_t step) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back({std::chrono::steady_clock::now() + delay, message, step});
        }
        // Wakes the thread to work out its next due time again. With a guard pending at 30 s and a
        // new alarm at 500 ms, it would otherwise sleep through the nearer one.
        changed_.notify_all();
    }

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        ULONG message;
        std::size_t step;
    };
    // Holds the mutex except while waiting, so a change to pending_ or stopping_ cannot slip in
    // between the check and the wait. Each pass posts everything that is due, then sleeps until
    // the earliest remaining alarm or the next notification.
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const auto now = std::chrono::steady_clock::now();
            for (auto it = pending_.begin(); it != pending_.end();) {
                if (it->due <= now) {
                    // This has to be a post: a send would wait, with the mutex held, for a window
                    // procedure that may itself be blocked in Set().
                    WinPostMsg(window_, it->message, MPFROMLONG(static_cast<long>(it->step)), nullptr);
                    it = pending_.erase(it);
                } else {
                    ++it;
                }
            }
            if (pending_.empty()) {
                changed_.wait(lock);
            } else {
                auto next = pending_.front().due;
                for (const Pending& p : pending_) next = std::min(next, p.due);
                changed_.wait_until(lock, next);
            }
        }
    }

    HWND window_ = NULLHANDLE;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Pending> pending_;
    bool stopping_ = false;
    std::thread thread_;
};

std::mutex logMutex;
std::ofstream logFile;

// The mutex keeps lines from different threads whole, and std::endl flushes each one, so the log
// can be read while the player still runs.
void Record(const std::string& line) {
    std::lock_guard lock(logMutex);
    logFile << line << std::endl;
}

// State of the single script run. It has no lock of its own, because steps and window messages are
// handled on the thread that runs the message loop; only alarms is shared with another thread, and
// it locks itself. next is the index of the step after the current one, since it advances before a
// step is carried out.
struct Script {
    QelMsgFunction qel = nullptr;
    AcquireArgumentsFunction acquire = nullptr;
    ReleaseArgumentsFunction release = nullptr;
    HAB hab = NULLHANDLE;
    HWND window = NULLHANDLE;
    std::vector<std::string> steps;
    std::size_t next = 0;
    enum class Wait { None, Timer, Time, TimeAtMost, Stop, Args } wait = Wait::None;
    long target = 0;
    long argsSeen = 0;
    std::uint32_t exitCode = 0;
    std::chrono::seconds guard{30};
    Alarms alarms;
};
Script script;

// Reads a block as the front end does, advancing ArgVector in the block over every argument.
std::vector<std::string> ReadArguments(const char* label) {
    ArgumentBlock* block = nullptr;
    std::vector<std::string> arguments;
    if (script.acquire(&block) == -1) {
        Record(std::string(label) + " FAILED");
        script.release();
        return arguments;
    }
    std::string line = label;
    for (std::int32_t i = 0; i < block->ArgCount; ++i) {
        // Copies the text, so the returned arguments stay valid after the block is released below.
        arguments.emplace_back(*block->ArgVector);
        line += " " + arguments.back();
        ++block->ArgVector;
    }
    script.release();
    Record(line);
    return arguments;
}

// Parses a comma-separated list, so "10,20" gives 10 and 20. An empty list gives no numbers, and
// parsing stops at the first character after a number that is not a comma, so "10,20x30" also
// gives 10 and 20.
std::vector<long> Numbers(const std::string& list) {
    std::vector<long> numbers;
    for (const char* p = list.c_str(); *p != 0;) {
        char* end = nullptr;
        numbers.push_back(std::strtol(p, &end, 10));
        p = *end == ',' ? end + 1 : end;
        if (end == p && *p != 0) {
            break;
        }
    }
    return numbers;
}

// Checks of the player's resources, as the front end loads them (module 0).
void CheckMenu(const std::string& value, bool onlyChecked) {
    const auto colon = value.find(':');
    // The conversion stops at the colon: "100:1,2" gives menu 100, and the items 1 and 2 come from
    // the rest.
    const long id = std::strtol(value.c_str(), nullptr, 10);
    const HWND menu = WinLoadMenu(script.window, NULLHANDLE, static_cast<ULONG>(id));
    if (menu == NULLHANDLE) {
        Record("MENU " + std::to_string(id) + " NOT LOADED");
        return;
    }
    std::string missing;
    for (const long item : Numbers(value.substr(colon + 1))) {
        MENUITEM found{};
        // In Presentation Manager, TRUE in the second half of this parameter extends the search to
        // submenus, so items are found at any depth.
        const bool present =
            WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(static_cast<USHORT>(item), TRUE), MPFROMP(&found)) != nullptr;
        const bool checked = SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(static_cast<USHORT>(item), TRUE),
                                                     MPFROMSHORT(MIA_CHECKED))) != 0;
        // An absent item counts as missing in both modes; a present but unchecked one only for the
        // checked step.
        if (!present || (onlyChecked && !checked)) {
            missing += " " + std::to_string(item);
        }
    }
    WinDestroyWindow(menu);
    Record((onlyChecked ? "CHECKED " : "MENU ") + std::to_string(id) + (missing.empty() ? " OK" : " MISSING" + missing));
}

void CheckBitmaps(const std::string& range) {
    const long first = std::strtol(range.c_str(), nullptr, 10);
    // Without a dash, find() gives npos and adding 1 wraps to 0, so the whole text is read again
    // and "5" checks bitmap 5 alone. "5-8" checks 5, 6, 7 and 8.
    const long last = std::strtol(range.substr(range.find('-') + 1).c_str(), nullptr, 10);
    const HPS ps = WinGetPS(script.window);
    std::string missing;
    for (long id = first; id <= last; ++id) {
        const HBITMAP bitmap = GpiLoadBitmap(ps, NULLHANDLE, static_cast<ULONG>(id), 0, 0);
        if (bitmap == NULLHANDLE) {
            missing += " " + std::to_string(id);
        }
        GpiDeleteBitmap(bitmap);
    }
    WinReleasePS(ps);
    Record("BITMAPS " + range + (missing.empty() ? " OK" : " MISSING" + missing));
}

void Order(std::int32_t code, const void* param = nullptr) {
    script.qel(code, const_cast<void*>(param));
}

// Only posts WM_QUIT; the message loop ends when it takes that message, and the entry function
// then returns the exit code.
void Finish(std::uint32_t exitCode) {
    script.exitCode = exitCode;
    WinPostMsg(script.window, WM_QUIT, nullptr, nullptr);
}

// Called from RunSteps() after next has advanced, so the step at index 4 sets its guard alarm with
// number 5. A timed wait gets a guard too, so the guard must be longer than the longest wait step.
void StartWaiting(Script::Wait wait, long target) {
    script.wait = wait;
    script.target = target;
    script.alarms.Set(kGuardOver, script.guard, script.next);
}

// Posts the continuation instead of calling RunSteps(), so the window procedure returns from the
// current report before further orders go out.
void StopWaiting() {
    script.wait = Script::Wait::None;
    WinPostMsg(script.window, kNextStep, nullptr, nullptr);
}

// An alarm counts only for the step that set it and only while that step still waits.
bool StillWaitingFor(MPARAM step) {
    // Both tests are needed: the number rejects alarms of earlier steps, and the wait state
    // rejects an alarm of the latest step once its wait is over.
    return script.wait != Script::Wait::None && static_cast<std::size_t>(LONGFROMMP(step)) == script.next;
}

// Runs steps until one waits or the script ends.
void RunSteps() {
    struct ValueOrder {
        const char* name;
        std::int32_t code;
    };
    static const ValueOrder valueOrders[] = {{"volume", msgVolume},         {"mono", msgMono},
                                             {"downsample", msgDownsample}, {"buffers", msgBuffers},
                                             {"priority", msgPriority}};
    static const ValueOrder plainOrders[] = {{"stop", msgStop},
                                             {"pause", msgPause},
                                             {"forward-down", msgForwardDown},
                                             {"forward-up", msgForwardUp},
                                             {"backward-down", msgBackwardDown},
                                             {"backward-up", msgBackwardUp}};
    while (script.wait == Script::Wait::None) {
        if (script.next >= script.steps.size()) {
            Finish(script.exitCode);
            return;
        }
        const std::string step = script.steps[script.next++];
        const auto equals = step.find('=');
        const std::string name = step.substr(0, equals);
        // Splits at the first equals sign only, so a file name may contain more of them.
        // "volume=40" gives the name volume, the text 40 and the number 40.
        const std::string value = equals == std::string::npos ? std::string() : step.substr(equals + 1);
        const long number = std::strtol(value.c_str(), nullptr, 10);
        bool known = false;
        for (const ValueOrder& order : plainOrders) {
            if (name == order.name) {
                Order(order.code);
                known = true;
            }
        }
        for (const ValueOrder& order : valueOrders) {
            if (name == order.name) {
                const auto parameter = static_cast<std::int32_t>(number);
                // Passes the address of a local variable, which is valid only during the call.
                Order(order.code, &parameter);
                known = true;
            }
        }
        if (known) {
            continue;
        }
        if (name == "play") {
            Order(msgPlay, value.c_str());
        } else if (name == "wait") {
            StartWaiting(Script::Wait::Timer, number);
            // Uses the same step number as the guard set just before, so whichever alarm comes
            // first is accepted.
            script.alarms.Set(kWaitOver, std::chrono::milliseconds(number), script.next);
        } else if (name == "until-time") {
            StartWaiting(Script::Wait::Time, number);
        } else if (name == "until-time-at-most") {
            StartWaiting(Script::Wait::TimeAtMost, number);
        } else if (name == "until-stop") {
            StartWaiting(Script::Wait::Stop, 0);
        } else if (name == "until-args") {
            StartWaiting(Script::Wait::Args, number);
        } else if (name == "has-menu") {
            CheckMenu(value, false);
        } else if (name == "checked") {
            CheckMenu(value, true);
        } else if (name == "has-accel") {
            const HACCEL table = WinLoadAccelTable(script.hab, NULLHANDLE, static_cast<ULONG>(number));
            Record("ACCEL " + value + (table != NULLHANDLE ? " OK" : " MISSING"));
            WinDestroyAccelTable(table);
        } else if (name == "has-bitmaps") {
            CheckBitmaps(value);
        } else if (name == "guard") {
            // Applies to waits that start later; guard alarms already set keep their time.
            script.guard = std::chrono::seconds(number);
        } else if (name == "exit") {
            // Does not end the script. The value is returned when the steps run out, unless a
            // timeout replaces it with 3.
            script.exitCode = static_cast<std::uint32_t>(number);
        } else {
            Record("UNKNOWN " + step);
        }
    }
}

// Records every report and ends the current wait when a report meets its condition. Conditions are
// checked only as a report arrives, so one handled before the step began cannot satisfy it.
MRESULT ScriptWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case GUIM_TIME:
        Record("TIME " + std::to_string(LONGFROMMP(mp1)));
        if ((script.wait == Script::Wait::Time && LONGFROMMP(mp1) >= script.target) ||
            (script.wait == Script::Wait::TimeAtMost && LONGFROMMP(mp1) <= script.target)) {
            StopWaiting();
        }
        return nullptr;
    case GUIM_STOP:
        Record("STOP");
        if (script.wait == Script::Wait::Stop) {
            StopWaiting();
        }
        return nullptr;
    case GUIM_ARGS:
        ReadArguments("ARGS");
        // Counts from the start of the script, not from the waiting step, and counts a failed read
        // as well. After one earlier report, until-args=2 needs just one more.
        ++script.argsSeen;
        if (script.wait == Script::Wait::Args && script.argsSeen >= script.target) {
            StopWaiting();
        }
        return nullptr;
    case GUIM_DEVCOUNT:
        Record("DEVCOUNT " + std::to_string(LONGFROMMP(mp1)));
        return nullptr;
    case GUIM_DEVNAME:
        Record(std::string("DEVNAME ") + static_cast<const char*>(PVOIDFROMMP(mp1)));
        return nullptr;
    // Kept from the default procedure, which in Presentation Manager answers WM_CLOSE by posting
    // WM_QUIT and would end the script early.
    case WM_CLOSE:
        Record("CLOSE");
        return nullptr;
    case kGuardOver:
        if (StillWaitingFor(mp1)) {
            // next already points past the waiting step, so the step to name is the one before it.
            Record("TIMEOUT " + script.steps[script.next - 1]);
            Finish(3);
        }
        return nullptr;
    case kWaitOver:
        if (StillWaitingFor(mp1) && script.wait == Script::Wait::Timer) {
            StopWaiting();
        }
        return nullptr;
    case kNextStep:
        RunSteps();
        return nullptr;
    default:
        return WinDefWindowProc(window, message, mp1, mp2);
    }
}

}  // namespace

// Exported with C linkage so that it can be found by its plain name in the shared library. It
// touches only the log, not the script state.
extern "C" __attribute__((visibility("default"))) void _DEBUG_WINDOW(const char* text) {
    Record(std::string("DEBUG ") + (text != nullptr ? text : "(null)"));
}

// Runs the whole front end: it sets up the window, sends the start-up orders, handles messages
// until WM_QUIT and returns the script's exit code. The caller gets control back only after the
// script has ended.
extern "C" __attribute__((visibility("default"))) std::uint32_t _INITQELGUI(std::uint32_t, QelMsgFunction qel,
                                                                             AcquireArgumentsFunction acquire,
                                                                             ReleaseArgumentsFunction release) {
    if (const char* path = std::getenv("ZEPHTUN_SCRIPT_LOG")) {
        // Appends, so lines from an earlier run stay in the file. Without the variable the stream
        // is never opened and Record() writes nothing.
        logFile.open(path, std::ios::app);
    }
    script.qel = qel;
    script.acquire = acquire;
    script.release = release;
    script.hab = WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(script.hab, 0);
    WinRegisterClass(script.hab, "ScriptFrontEnd", ScriptWindowProc, 0, 0);
    script.window = WinCreateWindow(HWND_DESKTOP, "ScriptFrontEnd", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1,
                                    nullptr, nullptr);
    const std::vector<std::string> arguments = ReadArguments("START");
    // The first argument is not a step and is skipped. If none could be read, the list stays empty
    // and the script finishes with exit code 0.
    script.steps.assign(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());

    // Ready before the start-up orders, so that whatever they bring comes after this line.
    Record("READY");
    const std::int32_t defaultDevice = 0;
    // Hands over the window that is to receive the reports, ahead of the orders that may cause
    // some.
    Order(msgWindow, &script.window);
    Order(msgDevice, &defaultDevice);
    Order(msgStartup);
    script.alarms.Start(script.window);
    // The first step runs from the message loop, after the start-up orders have been passed and
    // the alarm thread is running.
    WinPostMsg(script.window, kNextStep, nullptr, nullptr);
    QMSG message;
    while (WinGetMsg(script.hab, &message, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(script.hab, &message);
    }
    // The alarm thread posts to this window, so it must be stopped before the window is destroyed.
    script.alarms.Stop();
    WinDestroyWindow(script.window);
    WinDestroyMsgQueue(queue);
    WinTerminate(script.hab);
    Record("END");
    return script.exitCode;
}
