#include "backend/display_lost.h"

#include <atomic>

#include "pm/screen.h"

namespace pm::backend {
namespace {

std::atomic<void (*)()> displayLostHandler{nullptr};

}  // namespace

void RunDisplayLostHandler() {
    // Taken out, so that a second broken call on another thread does not run it again.
    if (void (*handler)() = displayLostHandler.exchange(nullptr)) handler();
}

}  // namespace pm::backend

void PmSetDisplayLostHandler(void (*handler)()) { pm::backend::displayLostHandler = handler; }
