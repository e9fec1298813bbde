#include "core/engine_link.h"

#include <cstring>
#include <string>

#include "core/debug_log.h"
#include "core/player_state.h"
#include "core/window_system.h"
#include "pm/win.h"

namespace {

// The 32-bit value an order's parameter points to, 0 for none.
std::int32_t ParamValue(const void* param) {
    std::int32_t value = 0;
    if (param != nullptr) std::memcpy(&value, param, sizeof value);
    return value;
}

void LogOrder(std::int32_t order, const void* param) {
    switch (order) {
    case msgPlay: LogLine(TextJoin({"Sending msgPlay, ", static_cast<const char*>(param)})); break;
    case msgStop: LogLine("Sending msgStop"); break;
    case msgPause: LogLine("Sending msgPause"); break;
    default:
        LogLine("Sending qel_msg(" + std::to_string(order) + ", " + std::to_string(ParamValue(param)) + ")");
        break;
    }
}

// Runs the thread's messages until GUIM_STOP has been handled. The flag is tested before
// every fetch, so every fetched message is dispatched. A quit message fetched here ends the
// wait and is posted again, so the main loop ends too.
void WaitForStopReport() {
    QMSG message;
    while (!ThePlayerState->StopAcknowledged) {
        if (!WinGetMsg(AnchorBlock, &message, NULLHANDLE, 0, 0)) {
            WinPostMsg(NULLHANDLE, WM_QUIT, message.mp1, message.mp2);
            return;
        }
        WinDispatchMsg(AnchorBlock, &message);
    }
}

}  // namespace

void SendEngineOrder(std::int32_t order, void* param) {
    if (DebugLog) LogOrder(order, param);
    if (order == msgStop) {
        ThePlayerState->StopAcknowledged = false;
        Engine.QelMsg(order, param);
        WaitForStopReport();
    } else {
        Engine.QelMsg(order, param);
    }
    if (DebugLog) LogLine("qel_msg returned");
}
