// The running player's side of the hand-over: serves the claim's socket on a thread of its own.
// Several connections are served at once, each with a short deadline, so no silent or slow
// caller holds up the others; only callers of the same user are heard.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/fd.h"
#include "instance/single_instance.h"

namespace engine::instance {

// How long one caller has to send its whole message, and how many are served at once.
constexpr std::chrono::milliseconds kHandOverDeadline{2000};
constexpr std::size_t kMaxPendingCallers = 16;

class InstanceServer {
public:
    // Takes handed arguments; false when the player takes none any more (it is closing), which
    // the caller is told.
    using ArgumentsHandler = std::function<bool(std::vector<std::string> arguments)>;
    using Logger = std::function<void(const std::string& line)>;

    InstanceServer(InstanceClaim claim, ArgumentsHandler handler, Logger log);
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

private:
    struct Caller {
        Fd connection;
        std::vector<std::uint8_t> bytes;
        std::chrono::steady_clock::time_point deadline;
    };

    void Run();
    void AcceptCallers();
    // Reads what the caller has sent; true once it is done with (answered or refused).
    bool Receive(Caller& caller);
    void Answer(Caller& caller);
    void DropLateCallers();
    int MillisecondsToNextDeadline() const;

    InstanceClaim claim_;
    ArgumentsHandler handler_;
    Logger log_;
    Fd stop_;
    std::vector<Caller> callers_;  // server thread only
    std::thread thread_;
};

}  // namespace engine::instance
