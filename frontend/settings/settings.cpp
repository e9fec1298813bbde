#include "settings/settings.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "core/config_directory.h"
#include "core/debug_log.h"
#include "core/player_state.h"
#include "settings/settings_file.h"

std::unique_ptr<Settings> TheSettings;

namespace {

constexpr std::string_view kSettingsFileName = "Zephtun.ini";
// Three texts of the longest kind and every other field: nothing behind that is ever read.
constexpr std::size_t kLongestUsefulFile = 3 * (4 + 32767) + 256;

PlayerSwitches CurrentSwitches() {
    if (!ThePlayerState) return {};
    return {ThePlayerState->LoopSong, ThePlayerState->RandomOrder};
}

// A settings file whose contents cannot be used is moved aside before the defaults are written
// over it at shutdown: what the user had in it is not thrown away unasked.
void KeepDamagedSettingsFile(const std::string& path) {
    const std::string kept = path + ".damaged";
    if (std::rename(path.c_str(), kept.c_str()) == 0) {
        LogOrHold(std::string(kSettingsFileName) + " is damaged: kept as " + kept + ", defaults used");
    } else {
        LogOrHold(std::string(kSettingsFileName) + " is damaged and could not be kept aside: defaults used");
    }
}

}  // namespace

std::string SettingsFilePath() { return std::string(ConfigDirectory().View()) + std::string(kSettingsFileName); }

int LoadSettings() {
    const std::string path = SettingsFilePath();
    std::ifstream file(path, std::ios::binary);
    if (!file) return SettingsFileMissing;
    std::vector<std::uint8_t> bytes(kLongestUsefulFile);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return SettingsFileInvalid;
    bytes.resize(static_cast<std::size_t>(file.gcount()));

    auto settings = std::make_unique<Settings>();
    PlayerSwitches switches = CurrentSwitches();
    const int result = ParseSettingsFile(bytes, *settings, switches);
    if (ThePlayerState) {
        ThePlayerState->LoopSong = switches.LoopSong;
        ThePlayerState->RandomOrder = switches.RandomOrder;
    }
    if (result == SettingsLoaded) {
        TheSettings = std::move(settings);
    } else {
        // Read in full but not usable (a read error or a folder in its place is not kept).
        KeepDamagedSettingsFile(path);
    }
    return result;
}

void DefaultSettings() { TheSettings = std::make_unique<Settings>(); }

bool SaveSettings() {
    if (!TheSettings) return false;
    return ReplaceFileSafely(SettingsFilePath(), SettingsFileBytes(*TheSettings, CurrentSwitches()));
}

void FreeSettings() { TheSettings.reset(); }
