/*
 * Turns a raw order number and pointer into an Order that owns its data, or into a refusal with a
 * reason. ReadOrder picks the kind of parameter by the number, copies it out, and passes numeric
 * values through ValueInRange before handing the record on. Orders without a parameter do not look
 * at the pointer, so it may be null for them.
 */
#include "audio/orders.h"

#include <cstring>

namespace engine::audio {

namespace {

// Longer than any path a file system takes; a name without its NUL within this is refused.
constexpr std::size_t kMaxFileName = 65536;

bool ValueInRange(EngineOrder code, std::int32_t value) {
    switch (code) {
    case msgVolume: return value >= 0 && value <= 100;
    case msgPriority:
        return value == kAutomaticValue || (value >= 0 && value <= 127) ||
               (value >= kScrollingPriority && value <= kScrollingPriority + 127);
    // kAutomaticValue is itself the upper bound here, so it passes along with the plain counts.
    case msgBuffers: return value >= 1 && value <= kAutomaticValue;
    case msgDownsample:
    case msgMono: return value == 0 || value == 1;
    case msgDevice: return value >= 0;
    default: return true;
    }
}

OrderReading Refuse(const char* why) {
    return {std::nullopt, why};
}

}  // namespace

OrderReading ReadOrder(std::int32_t code, const void* param) {
    Order order;
    order.code = static_cast<EngineOrder>(code);
    switch (code) {
    case msgPlay: {
        if (param == nullptr) {
            return Refuse("no file name");
        }
        const auto* name = static_cast<const char*>(param);
        const std::size_t length = strnlen(name, kMaxFileName);
        // strnlen returns the limit itself when it met no NUL, so that length means no end was
        // found.
        if (length == 0 || length == kMaxFileName) {
            return Refuse("no usable file name");
        }
        order.file.assign(name, length);
        return {order, nullptr};
    }
    case msgStop:
    case msgPause:
    case msgForwardDown:
    case msgBackwardDown:
    case msgBackwardUp:
    case msgForwardUp:
    case msgStartup:
        return {order, nullptr};
    case msgWindow:
        if (param == nullptr) {
            return Refuse("no window");
        }
        // The parameter points to the window value and is not the value itself; memcpy reads it
        // without needing an aligned pointer.
        std::memcpy(&order.window, param, sizeof order.window);
        return {order, nullptr};
    case msgPriority:
    case msgVolume:
    case msgBuffers:
    case msgDownsample:
    case msgMono:
    case msgDevice:
        if (param == nullptr) {
            return Refuse("no value");
        }
        std::memcpy(&order.value, param, sizeof order.value);
        if (!ValueInRange(order.code, order.value)) {
            return Refuse("value out of range");
        }
        return {order, nullptr};
    default:
        return Refuse("unknown order");
    }
}

}  // namespace engine::audio
