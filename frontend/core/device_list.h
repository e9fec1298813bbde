// The audio devices the player reported (GUIM_DEVCOUNT, GUIM_DEVNAME).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/reports.h"
#include "text/text.h"

// DeviceNames[n - 1] is name n, for n up to DeviceCount.
inline std::int32_t DeviceCount = 0;
inline std::array<HeapText, kMaxDeviceNames> DeviceNames;

// A new count: the names already held stay until the next names overwrite them.
void OnDeviceCount(std::int32_t count);
// The next name; names beyond kMaxDeviceNames are ignored.
void OnDeviceName(const char* name);
