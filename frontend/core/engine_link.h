// Both directions of the link to the player: the numbered orders passed to qel_msg, and the
// GUIM reports the player delivers to the main client window.
#pragma once

#include <cstdint>

#include "pm/types.h"

// Orders. Numbers 8 to 11 are never sent.
enum EngineOrder : std::int32_t {
    msgPlay = 0,          // the NUL-terminated full file name
    msgStop = 1,          // null; answered by GUIM_STOP
    msgPause = 2,         // null; toggles
    msgForwardDown = 3,   // null
    msgBackwardDown = 4,  // null
    msgPriority = 5,      // the value of SendPriority
    msgWindow = 6,        // &PlayerState.ClientWindow
    msgVolume = 7,        // the value of SendVolume
    msgBuffers = 12,      // the value of SendBuffers
    msgDownsample = 13,   // 1 or 0
    msgBackwardUp = 14,   // null
    msgForwardUp = 15,    // null
    msgMono = 16,         // 1 or 0
    msgStartup = 17,      // null
    msgDevice = 18,       // &Settings.AudioDevice
};

// Reports, delivered to the main client window from any of the player's threads.
inline constexpr ULONG GUIM_STOP = 0x1021;      // playback has stopped
inline constexpr ULONG GUIM_TIME = 0x1023;      // mp1 seconds played, -1 none
inline constexpr ULONG GUIM_ARGS = 0x1025;      // mp1 1 for the first reading, else 0
inline constexpr ULONG GUIM_DEVCOUNT = 0x1026;  // mp1 the new DeviceCount
inline constexpr ULONG GUIM_DEVNAME = 0x1027;   // mp1 a NUL-terminated device name

// The value the player takes as "choose by yourself" (priority, buffers).
inline constexpr std::int32_t kAutomaticValue = 255;
// Added to the priority while the title scrolls.
inline constexpr std::int32_t kScrollingPriority = 1000;

// The only way an order reaches the player: logged when logging is on, then passed on. For
// msgStop it returns only once GUIM_STOP has been handled (or the quit message came), running
// the thread's messages meanwhile.
void SendEngineOrder(std::int32_t order, void* param);
