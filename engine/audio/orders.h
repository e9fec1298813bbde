// The front end's numbered orders, read from their raw (order, pointer) form into checked records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::audio {

enum OrderCode : std::int32_t {
    msgPlay = 0,
    msgStop = 1,
    msgPause = 2,
    msgForwardDown = 3,
    msgBackwardDown = 4,
    msgPriority = 5,
    msgWindow = 6,
    msgVolume = 7,
    msgBuffers = 12,
    msgDownsample = 13,
    msgBackwardUp = 14,
    msgForwardUp = 15,
    msgMono = 16,
    msgStartup = 17,
    msgDevice = 18,
};

// The value that asks the player to choose by itself (priority and buffers).
constexpr std::int32_t kAutomatic = 255;
// Added to the priority while the front end scrolls its title.
constexpr std::int32_t kScrollingPriority = 1000;

struct Order {
    OrderCode code = msgStop;
    std::int32_t value = 0;     // the value orders' number
    std::string file;           // msgPlay
    std::uintptr_t window = 0;  // msgWindow
};

struct OrderReading {
    std::optional<Order> order;
    const char* rejection = nullptr;  // why the order was refused, when it was
};

// Copies what the pointer holds (the pointed-to memory is valid only during the call) and checks it.
OrderReading ReadOrder(std::int32_t code, const void* param);

}  // namespace engine::audio
