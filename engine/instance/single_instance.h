// One player per user. The first start claims the place and listens on a Unix socket; a later
// start sends its arguments there and leaves. Only peers of the same user are heard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/fd.h"

namespace engine::instance {

struct InstanceClaim {
    bool primary = false;  // this start is the player; otherwise one runs already
    Fd lock;               // held by the player for its lifetime
    Fd listener;
    std::string socketPath;
};

// Starts are serialised by a second lock, so a later start finds the player listening already.
std::optional<InstanceClaim> ClaimInstance(const std::string& directory, std::string& problem);

// Sends the arguments to the running player; true when it took them.
bool SendHandOver(const std::string& socketPath, const std::vector<std::string>& arguments);

class InstanceServer {
public:
    using ArgumentsHandler = std::function<void(std::vector<std::string> arguments)>;
    using Logger = std::function<void(const std::string& line)>;

    // Serves the claim's socket on a thread of its own until destroyed.
    InstanceServer(InstanceClaim claim, ArgumentsHandler handler, Logger log);
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

private:
    void Run();
    void Serve(const Fd& connection);

    InstanceClaim claim_;
    ArgumentsHandler handler_;
    Logger log_;
    Fd stop_;
    std::thread thread_;
};

}  // namespace engine::instance
