/*
 * Keeps the player's media state on the session bus and turns clients' requests into window
 * messages. The user-interface thread hands snapshots to Publish, which stores them under the
 * mutex and raises the eventfd; the bus thread in Run wakes, compares the snapshot with the one
 * last shown and signals the differences. Connect must succeed before StartThread is called, and
 * the destructor joins the thread before the bus is let go.
 */
#include "desktop/mpris_service.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/private_messages.h"
#include "pm/win.h"

namespace {

constexpr const char* kBusName = "org.mpris.MediaPlayer2.zephtun";

// Milliseconds until the bus's next deadline, -1 for none.
int PollTimeout(sd_bus* bus) {
    std::uint64_t deadline = 0;
    if (sd_bus_get_timeout(bus, &deadline) < 0 || deadline == UINT64_MAX) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowMicroseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000;
    if (deadline <= nowMicroseconds) return 0;
    // Rounded up so that poll does not return before the deadline: 300 microseconds give (300 +
    // 999) / 1000 = 1 ms, not 0. The cap of one minute keeps the cast in range; a longer wait
    // takes another round in Run.
    return static_cast<int>(std::min<std::uint64_t>((deadline - nowMicroseconds + 999) / 1000, 60000));
}

}  // namespace

WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
    if (fd_ >= 0) close(fd_);
}

void WakeSignal::Raise() const {
    const std::uint64_t one = 1;
    // A full counter already wakes the thread; nothing is lost when this write fails.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void WakeSignal::Clear() const {
    std::uint64_t count = 0;
    // Reading sets the counter back to 0, so several raises can end in one wake-up.
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
}

std::unique_ptr<MprisService> MprisService::Connect(HWND mainWindow, const MediaSnapshot& now, std::string& problem) {
    sd_bus* raw = nullptr;
    if (const int error = sd_bus_open_user(&raw); error < 0) {
        problem = "no session bus (" + std::to_string(-error) + ")";
        return nullptr;
    }
    auto service = std::make_unique<MprisService>(BusPointer(raw), mainWindow, now);
    if (!service->wake_.Valid()) {
        problem = "no eventfd";
        return nullptr;
    }
    if (!AddMprisInterfaces(service->bus_.get(), *service, service->slots_)) {
        problem = "the interfaces could not be added";
        return nullptr;
    }
    // Asked for last, so a client that sees the name finds the interfaces in place. With flags 0
    // the call fails when another process owns the name.
    if (const int error = sd_bus_request_name(service->bus_.get(), kBusName, 0); error < 0) {
        problem = std::string("the name ") + kBusName + " could not be had (" + std::to_string(-error) + ")";
        return nullptr;
    }
    return service;
}

MprisService::MprisService(BusPointer bus, HWND mainWindow, const MediaSnapshot& now)
    : bus_(std::move(bus)), mainWindow_(mainWindow), published_(now), shown_(now) {}

MprisService::~MprisService() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.Raise();
    // Not joinable when Connect gave up before StartThread.
    if (thread_.joinable()) thread_.join();
    // The slots go before the bus they belong to.
    slots_.clear();
}

void MprisService::StartThread() {
    thread_ = std::thread([this] { Run(); });
}

void MprisService::Publish(const MediaSnapshot& now) {
    {
        const std::lock_guard lock(mutex_);
        if (published_ == now) return;
        published_ = now;
    }
    wake_.Raise();
}

void MprisService::Run() {
    for (;;) {
        int processed = 0;
        do {
            processed = sd_bus_process(bus_.get(), nullptr);
        } while (processed > 0);
        if (processed < 0) return;  // the bus went away; the player goes on without it
        pollfd watched[2] = {{sd_bus_get_fd(bus_.get()), static_cast<short>(sd_bus_get_events(bus_.get())), 0},
                             {wake_.Fd(), POLLIN, 0}};
        if (poll(watched, 2, PollTimeout(bus_.get())) < 0) continue;
        if ((watched[1].revents & POLLIN) == 0) continue;
        // Cleared before the state is read: a later Publish raises the signal again, while
        // clearing afterwards could swallow it.
        wake_.Clear();
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        ShowPublished();
    }
}

void MprisService::ShowPublished() {
    MediaSnapshot now;
    {
        const std::lock_guard lock(mutex_);
        now = published_;
    }
    std::vector<std::string> changed = ChangedPlayerProperties(shown_, now);
    // Replaced before the signal goes out, because sd-bus fetches the values through the property
    // getters while it builds the message.
    shown_ = std::move(now);
    if (changed.empty()) return;
    std::vector<char*> names;
    // Taken by reference: the pointers lead into the strings of changed, which must outlive the
    // emit call.
    for (std::string& name : changed) names.push_back(name.data());
    names.push_back(nullptr);
    sd_bus_emit_properties_changed_strv(bus_.get(), kMprisPath, kPlayerInterface, names.data());
    sd_bus_flush(bus_.get());
}

void MprisService::Post(const Commands& commands) const {
    for (const USHORT command : commands) WinPostMsg(mainWindow_, WM_COMMAND, MPFROMSHORT(command), nullptr);
}

void MprisService::PostRaise() const {
    WinPostMsg(mainWindow_, MWM_RAISE, nullptr, nullptr);
}

bool MprisService::PostOpenFile(std::string path) const {
    // The main window takes the text over with the message and frees it.
    auto name = std::make_unique<std::string>(std::move(path));
    // Ownership is given up only after the post succeeds; on failure the unique_ptr still frees
    // the text.
    if (!WinPostMsg(mainWindow_, MWM_OPENFILE, MPFROMP(name.get()), nullptr)) return false;
    static_cast<void>(name.release());
    return true;
}
