// The setting senders: each passes one value in a local variable, valid only during the call.
#include "settings/setting_orders.h"

#include "core/engine_link.h"
#include "core/player_state.h"
#include "settings/settings.h"

// Works for steps 0..19 and does no clamping. Step 1 gives 5 + 5 = 10 and step 19 gives 95 + 5 =
// 100; without the test, step 0 would come out as 5 instead of silence.
std::int32_t VolumeOrderValue(std::int32_t volumeStep) {
    // Step 0 is silence; steps 1..19 are 10, 15, ..., 100 percent.
    return volumeStep * 5 + (volumeStep != 0 ? 5 : 0);
}

// The automatic setting wins: priority and scrolling are then ignored. Otherwise scrolling adds
// kScrollingPriority on top of the stored priority.
std::int32_t PriorityOrderValue(bool autoPriority, std::int32_t priority, bool scrolling) {
    if (autoPriority) return kAutomaticValue;
    return priority + (scrolling ? kScrollingPriority : 0);
}

std::int32_t BuffersOrderValue(bool autoBuffers, std::int32_t buffers) {
    return autoBuffers ? kAutomaticValue : buffers;
}

void SendVolume() {
    std::int32_t value = VolumeOrderValue(TheSettings->Volume);
    SendEngineOrder(msgVolume, &value);
}

void SendPriority() {
    // Reads ThePlayerState as well as TheSettings, so both must exist before this is called.
    std::int32_t value = PriorityOrderValue(TheSettings->AutoPriority, TheSettings->Priority, ThePlayerState->Scrolling);
    SendEngineOrder(msgPriority, &value);
}

void SendBuffers() {
    std::int32_t value = BuffersOrderValue(TheSettings->AutoBuffers, TheSettings->Buffers);
    SendEngineOrder(msgBuffers, &value);
}

void SendDownsample() {
    std::int32_t value = TheSettings->Downsample ? 1 : 0;
    SendEngineOrder(msgDownsample, &value);
}

void SendMono() {
    std::int32_t value = TheSettings->Mono ? 1 : 0;
    SendEngineOrder(msgMono, &value);
}
