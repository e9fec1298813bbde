#include "desktop/media_bus.h"

#include <memory>
#include <string>

#include "core/debug_log.h"
#include "desktop/mpris_service.h"

namespace {

// Used on the user-interface thread only; the service's own thread sees nothing of this.
std::unique_ptr<MprisService> Service;

}  // namespace

void StartMediaBus(HWND mainWindow, const MediaSnapshot& now) {
    std::string problem;
    Service = MprisService::Connect(mainWindow, now, problem);
    if (!Service) {
        if (DebugLog) LogLine("Media controls off: " + problem);
        return;
    }
    Service->StartThread();
}

bool MediaBusRunning() {
    return Service != nullptr;
}

void PublishMediaSnapshot(const MediaSnapshot& now) {
    if (Service) Service->Publish(now);
}

void StopMediaBus() {
    Service = nullptr;
}
