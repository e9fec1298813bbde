// The binary settings file: a 22-character header text, a version byte and the fields that
// the version holds. Versions 0 to 16 are read (anything higher like 16); 16 is written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "settings/settings.h"

inline constexpr std::uint8_t kSettingsVersion = 16;

// The two player switches kept in the same file.
struct PlayerSwitches {
    bool LoopSong = false;
    bool RandomOrder = false;
};

// Reads the fields into settings (which holds the defaults) and switches, in file order.
// SettingsFileInvalid for a wrong header, a file that ends inside an item, or a damaged text
// length; what was read before the damage stays.
int ParseSettingsFile(std::span<const std::uint8_t> file, Settings& settings, PlayerSwitches& switches);

// The file contents, version 16.
std::vector<std::uint8_t> SettingsFileBytes(const Settings& settings, const PlayerSwitches& switches);

// Replaces the file at path with bytes without ever leaving a damaged file there: the bytes go
// to a new file beside it, which is flushed to the disk, closed and only then renamed over the
// old one. False on any failure, and the old file stays as it was.
bool ReplaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);
