#include "main_window/arguments.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/debug_log.h"
#include "core/directories.h"
#include "core/engine_link.h"
#include "core/player_state.h"
#include "host/argument_block.h"
#include "host/resource_ids.h"
#include "main_window/commands.h"
#include "main_window/display.h"
#include "main_window/display_mode.h"
#include "main_window/main_window.h"
#include "pm/dos.h"
#include "pm/win.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"

namespace {

// In which readings a keyword counts: the first is the one the main window asks for while it
// is created, later ones come from the player.
enum class Reading { Always, FirstOnly, LaterOnly };

struct Keyword {
    std::string_view name;
    Reading when;
    void (*apply)(const ShortText& value);
};

void PostCommand(USHORT command) {
    WinPostMsg(ThePlayerState->ClientWindow, WM_COMMAND, MPFROMSHORT(command), nullptr);
}

// No value toggles; "on" posts the toggle only when the switch is off, "off" only when it is on.
void PostSwitchCommand(USHORT command, bool switchedOn, const ShortText& value) {
    const std::string_view wanted = value.View();
    if (wanted.empty() || (wanted == "on" && !switchedOn) || (wanted == "off" && switchedOn)) PostCommand(command);
}

// The position of the value among the names; nothing when it is none of them.
template <std::size_t N>
std::optional<std::int32_t> ChoiceOf(const ShortText& value, const std::array<std::string_view, N>& names) {
    const auto found = std::find(names.begin(), names.end(), value.View());
    if (found == names.end()) return std::nullopt;
    return static_cast<std::int32_t>(found - names.begin());
}

std::optional<bool> OnOff(const ShortText& value) {
    const auto choice = ChoiceOf<2>(value, {"off", "on"});
    if (!choice) return std::nullopt;
    return *choice == 1;
}

// "n" sets, "+n" and "-n" move; the number is divided by divisor (truncating toward zero),
// a text that is no number counts as 0, and the result is clamped.
std::int32_t SetOrMove(std::int32_t current, const ShortText& value, std::int32_t divisor, std::int32_t low,
                       std::int32_t high) {
    const std::int64_t amount = ShortToInt(value) / divisor;
    const bool relative = value[0] == '+' || value[0] == '-';
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(relative ? current + amount : amount, low, high));
}

constexpr std::array<std::string_view, 3> kScrollModes{"off", "once", "continuous"};
constexpr std::array<std::string_view, 3> kScrollTypes{"filename", "tag", "both"};

constexpr Keyword kKeywords[] = {
    {"log", Reading::Always, [](const ShortText&) { StartLogging(); }},
    {"play", Reading::LaterOnly, [](const ShortText&) { PostCommand(CMD_PLAY); }},
    {"stop", Reading::LaterOnly, [](const ShortText&) { PostCommand(CMD_STOP); }},
    {"pause", Reading::LaterOnly, [](const ShortText&) { PostCommand(CMD_PAUSE); }},
    {"previous", Reading::LaterOnly, [](const ShortText&) { PostCommand(CMD_PREVIOUS); }},
    {"next", Reading::LaterOnly, [](const ShortText&) { PostCommand(CMD_NEXT); }},
    {"close", Reading::LaterOnly, [](const ShortText&) { PostCommand(CMD_EXIT); }},
    {"min", Reading::FirstOnly, [](const ShortText&) { ThePlayerState->StartMinimized = true; }},
    {"auto-close", Reading::FirstOnly, [](const ShortText&) { ThePlayerState->AutoClose = true; }},
    {"scrollmode", Reading::Always,
     [](const ShortText& value) {
         if (const auto mode = ChoiceOf(value, kScrollModes)) TheSettings->ScrollMode = *mode;
     }},
    {"scrolltype", Reading::Always,
     [](const ShortText& value) {
         if (const auto type = ChoiceOf(value, kScrollTypes)) TheSettings->ScrollType = *type;
     }},
    {"autoplay", Reading::Always,
     [](const ShortText& value) {
         if (const auto on = OnOff(value)) TheSettings->Autoplay = *on;
     }},
    // The player learns it at its next start or from the settings page.
    {"mono", Reading::Always,
     [](const ShortText& value) {
         if (const auto on = OnOff(value)) TheSettings->Mono = *on;
     }},
    {"loop", Reading::Always,
     [](const ShortText& value) { PostSwitchCommand(CMD_LOOP, ThePlayerState->LoopSong, value); }},
    {"repeat", Reading::Always,
     [](const ShortText& value) { PostSwitchCommand(CMD_LOOP, ThePlayerState->LoopSong, value); }},
    {"random", Reading::Always,
     [](const ShortText& value) { PostSwitchCommand(CMD_RANDOM, ThePlayerState->RandomOrder, value); }},
    // Percent: a step is 5 percent.
    {"volume", Reading::Always,
     [](const ShortText& value) {
         if (value.Empty()) return;
         TheSettings->Volume = static_cast<std::int16_t>(SetOrMove(TheSettings->Volume, value, 5, 0, 19));
         RedrawVolumeBar();
         SendVolume();
     }},
    // A number does not switch the automatic choice off.
    {"priority", Reading::Always,
     [](const ShortText& value) {
         if (value.Empty()) return;
         if (value.View() == "auto") {
             TheSettings->AutoPriority = true;
         } else {
             TheSettings->Priority = SetOrMove(TheSettings->Priority, value, 1, 0, 127);
         }
         SendPriority();
     }},
    {"buffers", Reading::Always,
     [](const ShortText& value) {
         if (value.Empty()) return;
         if (value.View() == "auto") {
             TheSettings->AutoBuffers = true;
         } else {
             TheSettings->Buffers = SetOrMove(TheSettings->Buffers, value, 1, 8, 92);
         }
         SendBuffers();
     }},
};

bool IsKeywordName(std::string_view name) {
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [name](const Keyword& keyword) { return keyword.name == name; });
}

void ApplyKeyword(const KeywordArgument& argument, bool first) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.name != argument.Name.View()) continue;
        const bool counts = keyword.when == Reading::Always || (keyword.when == Reading::FirstOnly) == first;
        if (counts) keyword.apply(argument.Value);
    }
}

// The process's current directory with its trailing separator; empty when it cannot be had.
std::string CurrentDirectory() {
    std::string directory(CCHMAXPATH, '\0');
    ULONG length = static_cast<ULONG>(directory.size());
    if (DosQueryCurrentDir(directory.data(), &length) == ERROR_BUFFER_OVERFLOW) {
        directory.assign(length, '\0');
        length = static_cast<ULONG>(directory.size());
    }
    if (DosQueryCurrentDir(directory.data(), &length) != NO_ERROR) return {};
    directory.resize(directory.find('\0'));
    if (!directory.ends_with('/')) directory += '/';
    return directory;
}

// Consumes the arguments behind argument 0, advancing ArgVector in the block past each one.
FileList ConsumeArguments(ArgumentBlock& block, bool first) {
    FileList files;
    if (block.ArgCount < 1 || block.ArgVector == nullptr) return files;
    const std::string current = CurrentDirectory();
    if (first) ProgramDirectory = DirectoryOf(block.ArgVector[0]);
    ++block.ArgVector;
    for (std::int32_t i = 1; i < block.ArgCount; ++i, ++block.ArgVector) {
        const char* argument = *block.ArgVector;
        if (argument == nullptr) continue;
        if (const auto keyword = ParseKeywordArgument(argument)) {
            ApplyKeyword(*keyword, first);
        } else {
            files.push_back(FileArgumentPath(argument, current));
        }
    }
    return files;
}

}  // namespace

std::optional<KeywordArgument> ParseKeywordArgument(std::string_view argument) {
    if (argument.empty() || (argument.front() != '-' && argument.front() != '/')) return std::nullopt;
    const std::size_t equals = argument.find('=', 1);
    KeywordArgument keyword;
    keyword.Name = TextToShort(argument.substr(1, equals == std::string_view::npos ? equals : equals - 1));
    if (equals != std::string_view::npos) keyword.Value = TextToShort(argument.substr(equals + 1));
    if (argument.front() == '/' && !IsKeywordName(keyword.Name.View())) return std::nullopt;
    return keyword;
}

HeapText FileArgumentPath(std::string_view argument, std::string_view currentDirectory) {
    if (argument.starts_with('/')) return HeapText::Copy(argument);
    std::string path(currentDirectory);
    path += argument;
    return HeapText::Copy(path);
}

void ReadArguments(bool first) {
    // Arguments handed over while the window closes start nothing in a half-closed player.
    if (MainWindowClosing()) return;
    PlayerState& state = *ThePlayerState;
    FileList files;
    ArgumentBlock* block = nullptr;
    if (Engine.AcquireArguments(&block) == -1 || block == nullptr) {
        LogFromEngine(0, "SM_FAILURE");
    } else {
        files = ConsumeArguments(*block, first);
        if (first) {
            // Loop and random as the settings file left them; the keywords that switch them
            // post their commands, which change the pictures again.
            SetToolbarBitmap(CMD_LOOP, ToolbarBitmapFor(CMD_LOOP));
            SetToolbarBitmap(CMD_RANDOM, ToolbarBitmapFor(CMD_RANDOM));
            WinSetFocus(HWND_DESKTOP, state.ClientWindow);
        }
    }
    Engine.ReleaseArguments();

    // "min" takes effect here, after the window has been shown in its saved place.
    const bool minimize = first && state.StartMinimized;
    if (minimize) WinSetWindowPos(state.FrameWindow, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    if (!files.empty()) {
        HandOverFiles(std::move(files));
    } else if (!minimize) {
        // A start without file names brings the running player forward.
        BringMainWindowForward();
    }
}
