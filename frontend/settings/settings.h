// The user's preferences: one record behind one shared pointer, read from the settings file
// at start-up and written back at shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "text/text.h"

struct Settings {
    HeapText SongDirectory;      // with trailing separator: last song added or played
    HeapText PlaylistDirectory;  // last playlist loaded, saved or added
    std::int16_t Volume = 19;    // step 0..19
    std::int32_t MainX = 100;
    std::int32_t MainY = 100;
    std::int32_t PlaylistX = 100;
    std::int32_t PlaylistCx = 600;
    std::int32_t PlaylistY = 200;
    std::int32_t PlaylistCy = 300;
    std::int32_t NotebookX = 100;
    std::int32_t NotebookCx = 0;  // 0: never sized, the built-in size
    std::int32_t NotebookY = 100;
    std::int32_t NotebookCy = 0;
    std::int32_t InfoX = 100;
    std::int32_t InfoY = 100;
    std::int32_t TagEditorX = 100;
    std::int32_t TagEditorY = 100;
    std::int32_t SplitBarX = 300;
    bool AutoPriority = true;
    std::int32_t Priority = 0;  // 0..127: class = value / 32, delta = value % 32
    bool AutoBuffers = true;
    std::int32_t Buffers = 4;  // 8..92 when the user sets it
    bool DefaultDevice = true;
    std::int32_t Spare = 0;  // kept in the file, used by nothing
    bool Autoplay = true;
    bool Mono = false;
    std::int32_t ScrollMode = 2;  // 0 off, 1 once, 2 continuous
    std::int32_t ScrollType = 2;  // 0 file name, 1 tag, 2 both
    bool Downsample = false;      // the 22-kHz output option
    std::uint8_t DimWhenInactive = 1;
    HeapText PlaylistFont = HeapText::Copy("8.Helv");
    std::uint32_t PlaylistColor = 0xCCCCCC;  // RGB
    bool Condensed = false;
    bool BackgroundRead = true;  // not kept in the file
    std::int32_t AudioDevice = 0;  // 0 default device, n = n-th name of the player's device list
    std::uint8_t TimeMode = 0;     // 0 elapsed, 1 remaining
};

// Null until the settings are loaded or defaulted at start-up.
extern std::unique_ptr<Settings> TheSettings;

// Where the settings file is: "Zephtun.ini" in the configuration directory.
std::string SettingsFilePath();

// Results of LoadSettings.
enum SettingsLoadResult : int { SettingsLoaded = 0, SettingsFileMissing = 1, SettingsFileInvalid = 2 };

// Reads "Zephtun.ini" from the configuration directory into a new record (and the loop and
// random switches into ThePlayerState, which must exist). On anything but SettingsLoaded the
// caller calls DefaultSettings; the switches keep what was read before the damage.
int LoadSettings();

// A new record of defaults becomes TheSettings.
void DefaultSettings();

// Writes the record and ThePlayerState's switches to "Zephtun.ini" in the configuration
// directory; false when the file could not be written in full.
bool SaveSettings();

void FreeSettings();
