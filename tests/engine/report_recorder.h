// Records the player's reports and waits for them, with a guard that fails instead of hanging.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "audio/reports.h"

namespace engine::test {

struct Report {
    std::uint32_t message;
    std::intptr_t mp1;
};

// Polls a condition that no report announces (a state of the player), with the same kind of guard.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds guard = std::chrono::seconds(10));

class ReportRecorder {
public:
    ReportRecorder();

    audio::Reports& reports() { return reports_; }

    // Waits until the predicate holds over the reports seen so far; false after the guard time.
    bool WaitFor(const std::function<bool(const std::vector<Report>&)>& done,
                 std::chrono::milliseconds guard = std::chrono::seconds(20));
    bool WaitForCount(std::uint32_t message, std::size_t count,
                      std::chrono::milliseconds guard = std::chrono::seconds(20));

    std::vector<Report> Seen();
    std::vector<std::intptr_t> Values(std::uint32_t message);
    std::vector<std::string> Lines();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> seen_;
    std::vector<std::string> lines_;
    audio::Reports reports_;
};

}  // namespace engine::test
