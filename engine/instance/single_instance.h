// One player per user. The first start claims the place and listens on a Unix socket; a later
// start sends its arguments there and leaves (the player's side: instance_server.h).
#pragma once

#include <optional>
#include <string>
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

// The running player's answer when it took the arguments.
constexpr char kHandOverTaken = 'A';

// Sends the arguments to the running player; true when it took them.
bool SendHandOver(const std::string& socketPath, const std::vector<std::string>& arguments);

}  // namespace engine::instance
