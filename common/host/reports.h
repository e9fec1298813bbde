// The reports the player delivers to the front end's main client window, from any of its
// threads. The numbers lie above WM_USER (0x1000).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t GUIM_STOP = 0x1021;      // playback has stopped; mp1 unused
inline constexpr std::uint32_t GUIM_TIME = 0x1023;      // mp1 the seconds played, -1 none
inline constexpr std::uint32_t GUIM_ARGS = 0x1025;      // arguments to read; mp1 1 for the first reading, else 0
inline constexpr std::uint32_t GUIM_DEVCOUNT = 0x1026;  // mp1 the new device count; the names that follow count on from it
inline constexpr std::uint32_t GUIM_DEVNAME = 0x1027;   // mp1 a NUL-terminated device name

// The front end keeps this many device names; names beyond them are ignored.
inline constexpr std::size_t kMaxDeviceNames = 20;
