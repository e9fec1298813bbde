// Where the single-instance socket lives: $XDG_RUNTIME_DIR, or a private folder (mode 0700,
// owned by the user) under /tmp when that is not set, or is not a folder of this user that
// only this user may write.
#pragma once

#include <optional>
#include <string>

namespace engine::instance {

// The folder, created when needed; nothing (and the reason in problem) when no safe folder exists.
std::optional<std::string> RuntimeDirectory(std::string& problem);

}  // namespace engine::instance
