// The questions the player answers on the console without starting: --help and --version.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::host {

// The text to print when the first argument after the program asks for help or the version.
std::optional<std::string> ConsoleAnswer(const std::vector<std::string>& arguments);

}  // namespace engine::host
