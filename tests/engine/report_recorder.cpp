/*
 * Collects what the player reports, on whichever thread it does so, and lets a test thread wait
 * for it. The two callbacks given to reports_ append to seen_ and lines_ under one mutex, and the
 * waits test a predicate over seen_ each time a report arrives. Nothing is ever cleared, so counts
 * run from construction.
 */
#include "report_recorder.h"

#include <algorithm>
#include <thread>

namespace engine::test {

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds guard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

ReportRecorder::ReportRecorder()
    : reports_(
          [this](std::uintptr_t, std::uint32_t message, std::intptr_t mp1) {
              {
                  std::lock_guard lock(mutex_);
                  seen_.push_back({message, mp1});
              }
              // Only reports wake a waiter; log lines do not, so a test waits for a report before
              // it reads Lines().
              changed_.notify_all();
          },
          [this](const std::string& line) {
              std::lock_guard lock(mutex_);
              lines_.push_back(line);
          }) {
    reports_.SetWindow(1);
}

bool ReportRecorder::WaitFor(const std::function<bool(const std::vector<Report>&)>& done,
                             std::chrono::milliseconds guard) {
    std::unique_lock lock(mutex_);
    // The predicate runs with mutex_ held, so it must use its argument and not call Seen(),
    // Values() or Lines(), which lock the same mutex.
    return changed_.wait_for(lock, guard, [&] { return done(seen_); });
}

bool ReportRecorder::WaitForCount(std::uint32_t message, std::size_t count, std::chrono::milliseconds guard) {
    return WaitFor(
        [&](const std::vector<Report>& seen) {
            return static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [&](const Report& r) {
                       return r.message == message;
                   })) >= count;
        },
        guard);
}

std::vector<Report> ReportRecorder::Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::intptr_t> ReportRecorder::Values(std::uint32_t message) {
    std::vector<std::intptr_t> values;
    for (const Report& report : Seen()) {
        if (report.message == message) {
            values.push_back(report.mp1);
        }
    }
    return values;
}

std::vector<std::string> ReportRecorder::Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace engine::test
