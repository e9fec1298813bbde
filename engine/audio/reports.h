// The one way reports leave the player: messages posted to the front end's window, and lines for
// the front end's debug log. Reports made before the window is known are held until it is.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

class Reports {
public:
    using PostFunction = std::function<void(std::uintptr_t window, std::uint32_t message, std::intptr_t mp1)>;
    using LogFunction = std::function<void(const std::string& line)>;

    Reports(PostFunction post, LogFunction log);

    // Callable from any thread.
    void SetWindow(std::uintptr_t window);
    void Post(std::uint32_t message, std::intptr_t mp1);
    void Log(const std::string& line);

private:
    struct Held {
        std::uint32_t message;
        std::intptr_t mp1;
    };

    PostFunction post_;
    LogFunction log_;
    std::mutex mutex_;  // keeps the posted reports in the order they were made
    std::uintptr_t window_ = 0;
    std::vector<Held> held_;
};

}  // namespace engine::audio
