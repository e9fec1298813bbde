/*
 * Picks the user's configuration folder from the environment, creates it and returns its path as
 * heap text.
 */
#include "core/config_directory.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string BaseDirectory() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') return configHome;
    const char* home = std::getenv("HOME");
    // A HOME of "/home/u" gives "/home/u/.config"; an unset or empty HOME falls through to the
    // empty string, which ConfigDirectory turns into null.
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
    return {};
}

}  // namespace

HeapText ConfigDirectory() {
    const std::string base = BaseDirectory();
    if (base.empty()) return nullptr;
    const std::string directory = base + "/zephtun/";
    std::error_code ignored;  // a directory that cannot be made shows when its files are opened
    std::filesystem::create_directories(directory, ignored);
    return HeapText::Copy(directory);
}
