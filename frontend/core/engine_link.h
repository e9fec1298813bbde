// Both directions of the link to the player: the numbered orders passed to qel_msg, and the
// GUIM reports the player delivers to the main client window.
#pragma once

#include <cstdint>

#include "host/entry.h"
#include "host/orders.h"
#include "host/reports.h"

// The host's functions as handed to the entry; called on the user-interface thread only.
struct EngineFunctions {
    QelMsgFunction QelMsg = nullptr;
    AcquireArgumentsFunction AcquireArguments = nullptr;
    ReleaseArgumentsFunction ReleaseArguments = nullptr;
};
inline EngineFunctions Engine;

// The only way an order reaches the player: logged when logging is on, then passed on. For
// msgStop it returns only once GUIM_STOP has been handled (or the quit message came), running
// the thread's messages meanwhile.
void SendEngineOrder(std::int32_t order, void* param);
