// Loading and saving the settings file in the configuration directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/config_directory.h"
#include "core/debug_log.h"
#include "core/player_state.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

// Gives an empty string when the file cannot be opened, so a missing file shows up as a wrong size
// or content in the check that follows.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an empty configuration home and a fresh player state. No settings are made here:
// a test starts with LoadSettings or DefaultSettings itself.
class SettingsStore : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("zephtun-settings-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
        // Has to come before the first load or save: the settings file is looked for under this
        // variable.
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        ThePlayerState = std::make_unique<PlayerState>();
    }
    void TearDown() override {
        // Also runs after tests that never made any settings, such as the one on the configuration
        // directory.
        FreeSettings();
        ThePlayerState.reset();
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root_);
    }

    // Spelled out here rather than asked of ConfigDirectory(), so a save that lands elsewhere
    // fails the tests.
    std::filesystem::path SettingsFile() const { return root_ / "zephtun" / "Zephtun.ini"; }

    // The directory is made first because an ofstream does not create one. The temporary stream
    // closes at the end of its statement, so the bytes are in place before a test loads them.
    void WriteSettingsFile(const std::string& bytes) const {
        std::filesystem::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile(), std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
};

TEST_F(SettingsStore, NoFileGivesDefaultsAndSavingCreatesTheDefaultFile) {
    EXPECT_EQ(LoadSettings(), SettingsFileMissing);
    EXPECT_EQ(TheSettings, nullptr);
    DefaultSettings();
    ASSERT_NE(TheSettings, nullptr);
    EXPECT_EQ(TheSettings->Volume, 19);
    EXPECT_EQ(TheSettings->PlaylistFont.View(), "8.Helv");
    EXPECT_TRUE(TheSettings->BackgroundRead);

    // Saving has to make the directory again, not only the file.
    std::filesystem::remove_all(root_ / "zephtun");
    ASSERT_TRUE(SaveSettings());
    const std::string file = Slurp(SettingsFile());
    // Pins the length by itself: the comparison below would still pass if the file and the
    // expected bytes changed size together.
    EXPECT_EQ(file.size(), 143u);
    const std::vector<std::uint8_t> expected = SettingsFileBytes(Settings{}, PlayerSwitches{});
    EXPECT_EQ(file, std::string(expected.begin(), expected.end()));
}

TEST_F(SettingsStore, SavedSettingsAndSwitchesLoadBack) {
    DefaultSettings();
    TheSettings->SongDirectory = HeapText::Copy("/home/me/Music/");
    TheSettings->Volume = 3;
    TheSettings->TimeMode = 1;
    ThePlayerState->LoopSong = true;
    ASSERT_TRUE(SaveSettings());

    FreeSettings();
    // A new state drops the LoopSong set above, so a true value after loading can only have come
    // from the file.
    ThePlayerState = std::make_unique<PlayerState>();
    ASSERT_EQ(LoadSettings(), SettingsLoaded);
    ASSERT_NE(TheSettings, nullptr);
    EXPECT_EQ(TheSettings->SongDirectory.View(), "/home/me/Music/");
    EXPECT_EQ(TheSettings->PlaylistDirectory.View(), "");
    EXPECT_EQ(TheSettings->Volume, 3);
    EXPECT_EQ(TheSettings->TimeMode, 1);
    EXPECT_TRUE(ThePlayerState->LoopSong);
    // A switch that was never set stays off, so the loaded LoopSong did not spill into another
    // one.
    EXPECT_FALSE(ThePlayerState->RandomOrder);
}

TEST_F(SettingsStore, DamagedFileIsInvalidAndKeptAsideFromTheDefaults) {
    // The explicit length keeps the zero bytes, which would otherwise end the string. 0x16 is 22,
    // the length of the text behind it: 1 + 22 + 5 bytes and the literal's own closing zero make
    // 29.
    const std::string damaged("\x16Zephtun v1.0 ini file.\x10\x05\x00\x00\x00", 29);
    const std::filesystem::path kept = SettingsFile().string() + ".damaged";
    std::ofstream(kept) << "an older damaged file";
    WriteSettingsFile(damaged);
    EXPECT_EQ(LoadSettings(), SettingsFileInvalid);
    EXPECT_EQ(TheSettings, nullptr) << "the caller sets the defaults";
    EXPECT_EQ(Slurp(kept), damaged);
    // The damaged file is moved, not copied: nothing is left under the usual name for the next
    // load to find.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    // The defaults written at shutdown leave the damaged file where it was kept.
    DefaultSettings();
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(Slurp(SettingsFile()).size(), 143u);
    EXPECT_EQ(Slurp(kept), damaged);

    // Found at start-up, before any keyword is read: the line reaches the log once it starts.
    const auto working = std::filesystem::current_path();
    // The log is looked for in root_ below, so logging starts with that as working directory. The
    // old one is put back because it belongs to the whole process and TearDown deletes root_.
    std::filesystem::current_path(root_);
    StartLogging();
    DebugLog = false;
    std::filesystem::current_path(working);
    const std::string log = Slurp(root_ / "zephdbg.txt");
    EXPECT_NE(log.find("Zephtun.ini is damaged: kept as " + kept.string() + ", defaults used\r\n"),
              std::string::npos)
        << log;
}

// A full disk: settings_save_tests.cpp.
TEST_F(SettingsStore, FailedWritesAreReported) {
    DefaultSettings();
    // No directory to write into: a file stands where it would be.
    std::filesystem::remove_all(root_ / "zephtun");
    // A plain file under the directory's name makes both creating the directory and opening a file
    // in it fail, whatever rights the test runs with.
    std::ofstream(root_ / "zephtun") << "in the way";
    EXPECT_FALSE(SaveSettings());
    // A path that cannot be reached counts as missing, not as invalid.
    EXPECT_EQ(LoadSettings(), SettingsFileMissing);
}

TEST_F(SettingsStore, ConfigDirectoryFollowsXdgThenHome) {
    EXPECT_EQ(ConfigDirectory().View(), root_.string() + "/zephtun/");
    // Asking for the path is enough to create the directory.
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "zephtun"));
    // Copied into a string because the setenv below may invalidate what getenv returned. The
    // checks that follow are EXPECTs, so a failing one still reaches the line that puts HOME back.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", root_.c_str(), 1);
    // A relative path is passed over, with the same result as the unset variable further down.
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(ConfigDirectory().View(), root_.string() + "/.config/zephtun/");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ConfigDirectory().View(), root_.string() + "/.config/zephtun/");
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".config" / "zephtun"));
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
