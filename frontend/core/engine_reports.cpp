// The player's reports to the main client window: the stop report and the device list.
#include "core/debug_log.h"
#include "core/main_window.h"
#include "core/main_window_behaviour.h"
#include "core/module_state.h"
#include "core/player_state.h"

void OnStopReport(HWND window) {
    // Ends a waiting SendEngineOrder.
    ThePlayerState->StopAcknowledged = true;
    if (DebugLog) LogLine("Receiving GUIM_STOP");
    TakeStepAfterStop(window);
    if (DebugLog) LogLine("GUIM_STOP processing done");
}

void OnDeviceCount(LONG count) {
    // The names already held stay; the next ones overwrite them from the new count on.
    DeviceCount = count;
}

void OnDeviceName(const char* name) {
    // There is room for kMaxDeviceNames names; further ones are ignored.
    if (DeviceCount < 0 || DeviceCount >= static_cast<std::int32_t>(kMaxDeviceNames)) return;
    ++DeviceCount;
    DeviceNames[static_cast<std::size_t>(DeviceCount) - 1] = name != nullptr ? HeapText::Copy(name) : HeapText();
}
