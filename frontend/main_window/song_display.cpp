// Showing a song: its number and the number of songs, its stream figures and its title.
#include <string>

#include "core/engine_link.h"
#include "core/private_messages.h"
#include "main_window/display_internal.h"
#include "main_window/main_window.h"
#include "main_window/stop_report.h"
#include "playlist/playlist.h"
#include "settings/settings.h"
#include "tags/mpeg_frame.h"
#include "tags/song_name.h"

namespace {

constexpr std::int32_t kTitleByTag = 1;
constexpr std::int32_t kTitleByTagAndFile = 2;
constexpr std::int32_t kHalfRateKhz = 22;

// The path's last component, extension kept.
std::string_view FileNameOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The figures of the rate tables for the song, -1 where its header fields lie outside them
// (an empty SongInfo, when a song could not be read).
std::int32_t SampleRateOf(const SongInfo& info) {
    if (info.Version < 0 || info.Version > 2 || info.SampleRateIndex < 0 || info.SampleRateIndex > 3) return -1;
    return SampleRateTable[info.Version][info.SampleRateIndex];
}

std::int32_t BitrateOf(const SongInfo& info) {
    if (info.Version < 0 || info.Version > 2 || info.Layer < 1 || info.Layer > 3 || info.BitrateIndex < 0 ||
        info.BitrateIndex > 14) {
        return -1;
    }
    return BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex];
}

}  // namespace

namespace main_display {

HeapText ComposeSongTitle(const char* fileName) {
    const SongInfo* info = ThePlayerState->CurrentInfo.get();
    const TagInfo* tag = info != nullptr ? info->Tag.get() : nullptr;
    const bool hasTag = tag != nullptr && (!tag->Title.IsNull() || !tag->Artist.IsNull() || !tag->Album.IsNull());
    const std::int32_t type = TheSettings->ScrollType;
    if (!hasTag || (type != kTitleByTag && type != kTitleByTagAndFile)) return SongNameFromFile(fileName);
    std::string title;
    for (const HeapText* part : {&tag->Title, &tag->Artist, &tag->Album}) {
        if (part->View().empty()) continue;
        if (!title.empty()) title += " - ";
        title += part->View();
    }
    if (type == kTitleByTagAndFile) {
        title += "  [";
        title += FileNameOf(fileName != nullptr ? fileName : "");
        title += "]";
    }
    return HeapText::Copy(title);
}

}  // namespace main_display

void OnShowSong(HWND window, const char* fileName) {
    WinSendMsg(window, GUIM_TIME, MPFROMLONG(0), nullptr);
    ForgetTimeReport();  // that 0 was the front end's own: the player has not spoken of this song
    WinSendMsg(window, MWM_SHOWSTREAM, nullptr, nullptr);
    const SongNumbers numbers = ShownSongNumbers();  // -1 for a song not from the list
    ShowDigits(numbers.Number, DigitGroup::SongNumber, true);
    ShowDigits(numbers.Count, DigitGroup::SongCount, true);
    if (fileName == nullptr) return;
    const HeapText title = main_display::ComposeSongTitle(fileName);
    WinSendMsg(window, MWM_SETTITLE, MPFROMP(title.CStr()), nullptr);
}

void OnShowStream(HWND /*window*/) {
    PlayerState& state = *ThePlayerState;
    if (!state.CurrentInfo) return;
    const SongInfo& info = *state.CurrentInfo;
    std::int32_t rate = SampleRateOf(info);
    if (rate > kHalfRateKhz && TheSettings->Downsample) rate = kHalfRateKhz;
    ShowDigits(rate, DigitGroup::SampleRate, true);
    ShowDigits(BitrateOf(info), DigitGroup::Bitrate, true);
    state.Indicators[main_display::kStereo - 1].Lit = info.Stereo != 0 && !TheSettings->Mono;
    DrawIndicator(NULLHANDLE, main_display::kStereo);
}
