#include "core/device_list.h"

void OnDeviceCount(std::int32_t count) {
    // The names already held stay; the next ones overwrite them from the new count on.
    DeviceCount = count;
}

void OnDeviceName(const char* name) {
    // There is room for kMaxDeviceNames names; further ones are ignored.
    if (DeviceCount < 0 || DeviceCount >= static_cast<std::int32_t>(kMaxDeviceNames)) return;
    ++DeviceCount;
    DeviceNames[static_cast<std::size_t>(DeviceCount) - 1] = name != nullptr ? HeapText::Copy(name) : HeapText();
}
