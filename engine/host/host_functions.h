// The three functions the front end calls. Plain C functions carry no context, so they reach the
// player and the argument store through a binding that lives while the front end runs.
#pragma once

#include <cstdint>

#include "audio/player.h"
#include "audio/reports.h"
#include "host/argument_store.h"

namespace engine::host {

extern "C" {
std::uint32_t qel_msg(std::int32_t order, void* param);
std::int32_t AcquireArguments(ArgumentBlock** block);
std::int32_t ReleaseArguments();
}

class HostBinding {
public:
    HostBinding(audio::Player& player, audio::Reports& reports, ArgumentStore& arguments);
    ~HostBinding();
    HostBinding(const HostBinding&) = delete;
    HostBinding& operator=(const HostBinding&) = delete;

    audio::Player& player;
    audio::Reports& reports;
    ArgumentStore& arguments;
};

}  // namespace engine::host
