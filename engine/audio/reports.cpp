#include "audio/reports.h"

namespace engine::audio {

namespace {
// A front end that never names its window gets no more than this many reports later.
constexpr std::size_t kMaxHeld = 256;
}  // namespace

Reports::Reports(PostFunction post, LogFunction log) : post_(std::move(post)), log_(std::move(log)) {}

void Reports::SetWindow(std::uintptr_t window) {
    std::lock_guard lock(mutex_);
    window_ = window;
    if (window_ == 0) {
        return;
    }
    for (const Held& report : held_) {
        post_(window_, report.message, report.mp1);
    }
    held_.clear();
}

void Reports::Post(std::uint32_t message, std::intptr_t mp1) {
    std::lock_guard lock(mutex_);
    if (window_ != 0) {
        post_(window_, message, mp1);
    } else if (held_.size() < kMaxHeld) {
        held_.push_back({message, mp1});
    }
}

void Reports::Log(const std::string& line) {
    // Unlocked: the front end's log has its own lock, and order of lines is its business.
    log_(line);
}

}  // namespace engine::audio
