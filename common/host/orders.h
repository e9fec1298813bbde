// The numbered orders the front end passes to the player's qel_msg, with what the parameter
// points at. Numbers 8 to 11 are never sent.
#pragma once

#include <cstdint>

enum EngineOrder : std::int32_t {
    msgPlay = 0,          // the NUL-terminated full file name
    msgStop = 1,          // null; answered by GUIM_STOP
    msgPause = 2,         // null; toggles
    msgForwardDown = 3,   // null
    msgBackwardDown = 4,  // null
    msgPriority = 5,      // a 32-bit value: 0..127, kAutomaticValue, or either plus kScrollingPriority
    msgWindow = 6,        // the window handle the reports go to
    msgVolume = 7,        // a 32-bit value, 0..100
    msgBuffers = 12,      // a 32-bit value: a buffer count or kAutomaticValue
    msgDownsample = 13,   // a 32-bit value, 1 or 0
    msgBackwardUp = 14,   // null
    msgForwardUp = 15,    // null
    msgMono = 16,         // a 32-bit value, 1 or 0
    msgStartup = 17,      // null
    msgDevice = 18,       // a 32-bit value: the audio device's number
};

// The value that leaves the choice to the player (priority, buffers).
inline constexpr std::int32_t kAutomaticValue = 255;
// Added to the priority while the front end scrolls its title.
inline constexpr std::int32_t kScrollingPriority = 1000;
