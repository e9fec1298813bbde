// The setting senders: each passes one stored setting to the player as an order.
#pragma once

#include <cstdint>

// The values the setting senders pass.
std::int32_t VolumeOrderValue(std::int32_t volumeStep);
std::int32_t PriorityOrderValue(bool autoPriority, std::int32_t priority, bool scrolling);
std::int32_t BuffersOrderValue(bool autoBuffers, std::int32_t buffers);

// Send the current settings (and, for the priority, whether the title scrolls).
void SendVolume();
void SendPriority();
void SendBuffers();
void SendDownsample();
void SendMono();
