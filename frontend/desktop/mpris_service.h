// The bus side of the media controls: the connection, its thread, and the state last shown to
// the bus's clients.
#pragma once

#include <systemd/sd-bus.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/media_requests.h"
#include "desktop/media_snapshot.h"
#include "pm/types.h"

inline constexpr const char* kMprisPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

struct BusCloser {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SlotCloser {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using BusPointer = std::unique_ptr<sd_bus, BusCloser>;
using SlotPointer = std::unique_ptr<sd_bus_slot, SlotCloser>;

// An eventfd that wakes the bus thread.
class WakeSignal {
public:
    WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;
    ~WakeSignal();
    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    void Raise() const;
    void Clear() const;

private:
    int fd_;
};

class MprisService {
public:
    // Null, with the reason in problem, when the bus or the name cannot be had.
    static std::unique_ptr<MprisService> Connect(HWND mainWindow, const MediaSnapshot& now, std::string& problem);
    MprisService(BusPointer bus, HWND mainWindow, const MediaSnapshot& now);
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;
    // Ends the thread and leaves the bus.
    ~MprisService();

    void StartThread();
    // User-interface thread.
    void Publish(const MediaSnapshot& now);

    // Bus thread, from the interfaces' handlers.
    const MediaSnapshot& Shown() const { return shown_; }
    void Post(const Commands& commands) const;
    void PostRaise() const;
    // False when the main window did not take the message.
    bool PostOpenFile(std::string path) const;

private:
    void Run();
    void ShowPublished();

    BusPointer bus_;
    HWND mainWindow_;
    WakeSignal wake_;  // a new snapshot, or the end
    std::vector<SlotPointer> slots_;
    std::mutex mutex_;
    MediaSnapshot published_;  // guarded by mutex_
    bool stopping_ = false;    // guarded by mutex_
    MediaSnapshot shown_;      // the bus thread's own
    std::thread thread_;
};

// Adds the root and player interfaces at kMprisPath; their handlers use service.
bool AddMprisInterfaces(sd_bus* bus, MprisService& service, std::vector<SlotPointer>& slots);
// The player properties whose values differ between the two snapshots (Position never counts:
// clients compute it from the rate).
std::vector<std::string> ChangedPlayerProperties(const MediaSnapshot& before, const MediaSnapshot& after);
