// The front end's numbered orders, read from their raw (order, pointer) form into checked records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/orders.h"

namespace engine::audio {

struct Order {
    EngineOrder code = msgStop;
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
