// The fuzzed bytes are a settings file. What loads must save and load again unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Settings settings;
    PlayerSwitches switches;
    if (ParseSettingsFile(std::span(data, size), settings, switches) != SettingsLoaded) return 0;
    const std::vector<std::uint8_t> saved = SettingsFileBytes(settings, switches);
    Settings again;
    PlayerSwitches againSwitches;
    if (ParseSettingsFile(saved, again, againSwitches) != SettingsLoaded) std::abort();
    if (SettingsFileBytes(again, againSwitches) != saved) std::abort();
    return 0;
}
