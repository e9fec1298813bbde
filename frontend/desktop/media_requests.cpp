/*
 * Turns a wish of the media controls into the commands that lead there from the state in a
 * snapshot, and a snapshot back into the values the controls read. Since some commands only
 * toggle, the wish is compared with the snapshot first, and an empty list means nothing needs
 * doing. An optional without a value means the request itself is invalid. The last two functions
 * translate between file URIs and local paths.
 */
#include "desktop/media_requests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/player_state.h"
#include "host/resource_ids.h"

namespace {

bool Playing(const MediaSnapshot& now) {
    return now.Status == PlaybackStatus::Playing;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: for "%4" at the end, high and low stay -1 and the
        // whole text is refused.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        // A NUL would cut the name short of what the URI says.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        // "%2F" has high 2 and low 15, which gives 47, the slash.
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decoded;
}

}  // namespace

Commands CommandsToPlay(const MediaSnapshot& now) {
    if (Playing(now) || !now.CanPlay) return {};
    return {CMD_PLAY};
}

Commands CommandsToPause(const MediaSnapshot& now) {
    // The pause command toggles, so sending it while paused would resume the song.
    if (!Playing(now)) return {};
    return {CMD_PAUSE};
}

Commands CommandsToStop(const MediaSnapshot& now) {
    // Stop while stopped would rewind the list, which the controls do not ask for.
    if (now.Status == PlaybackStatus::Stopped) return {};
    return {CMD_STOP};
}

std::optional<Commands> CommandsToSetLoop(const MediaSnapshot& now, std::string_view status) {
    bool loop = false;
    // One switch serves both words. LoopStatusName picks the word by FromPlaylist, so a client may
    // set "Track" and read back "Playlist".
    if (status == "Track" || status == "Playlist") {
        loop = true;
    } else if (status != "None") {
        return std::nullopt;
    }
    if (loop == now.Loop) return Commands{};
    return Commands{CMD_LOOP};
}

Commands CommandsToSetShuffle(const MediaSnapshot& now, bool shuffle) {
    if (shuffle == now.Shuffle) return {};
    return {CMD_RANDOM};
}

std::optional<Commands> CommandsToSetVolume(const MediaSnapshot& now, double volume) {
    if (std::isnan(volume)) return std::nullopt;
    const double bounded = std::clamp(volume, 0.0, 1.0);
    // Volume 0.5 is 9.5 of 19 steps and rounds to 10; from step 7 that gives three CMD_VOLUME_UP,
    // from step 12 two CMD_VOLUME_DOWN, from step 10 an empty list.
    const int target = static_cast<int>(std::lround(bounded * kVolumeSteps));
    const int steps = target - now.VolumeStep;
    return Commands(static_cast<std::size_t>(std::abs(steps)), steps > 0 ? CMD_VOLUME_UP : CMD_VOLUME_DOWN);
}

std::string_view PlaybackStatusName(PlaybackStatus status) {
    switch (status) {
    case PlaybackStatus::Playing: return "Playing";
    case PlaybackStatus::Paused: return "Paused";
    case PlaybackStatus::Stopped: break;
    }
    return "Stopped";
}

std::string_view LoopStatusName(const MediaSnapshot& now) {
    if (!now.Loop) return "None";
    return now.FromPlaylist ? "Playlist" : "Track";
}

double VolumeOf(const MediaSnapshot& now) {
    return static_cast<double>(now.VolumeStep) / kVolumeSteps;
}

std::optional<std::string> LocalPathOfUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size() || !std::equal(kScheme.begin(), kScheme.end(), uri.begin(), [](char a, char b) {
            return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
        })) {
        return std::nullopt;
    }
    std::string_view rest = uri.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    // A query or fragment is not part of a file's name.
    const std::string_view path = rest.substr(slash, rest.find_first_of("?#", slash) - slash);
    // Decoding comes after the cut, so an escaped "%23" or "%3F" stays in the name as # or ?.
    return PercentDecoded(path);
}

std::string FileUriOf(std::string_view path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        // Unsigned, because a negative char would give a negative index into kHex; the byte 0xC3
        // becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 0x0F]);
        }
    }
    return uri;
}
