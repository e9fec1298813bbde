#include "host/host_functions.h"

#include <string>

namespace engine::host {

namespace {
// Set while the front end runs; its calls come on the thread that called its entry.
HostBinding* bound = nullptr;
}  // namespace

HostBinding::HostBinding(audio::Player& player, audio::Reports& reports, ArgumentStore& arguments)
    : player(player), reports(reports), arguments(arguments) {
    bound = this;
}

HostBinding::~HostBinding() {
    bound = nullptr;
}

extern "C" {

std::uint32_t qel_msg(std::int32_t order, void* param) {
    if (bound == nullptr) {
        return 1;
    }
    audio::OrderReading reading = audio::ReadOrder(order, param);
    if (!reading.order) {
        bound->reports.Log("Order " + std::to_string(order) + " ignored: " + reading.rejection);
        return 1;
    }
    bound->player.Submit(std::move(*reading.order));
    return 0;
}

std::int32_t AcquireArguments(ArgumentBlock** block) {
    return bound == nullptr ? -1 : bound->arguments.Acquire(block);
}

std::int32_t ReleaseArguments() {
    return bound == nullptr ? -1 : bound->arguments.Release();
}

}  // extern "C"

}  // namespace engine::host
