// Song files for the front end's tests, written directly: one MPEG-1 layer III frame header
// (128 kbit/s, 44.1 kHz, joint stereo) followed by silence, so the play time follows from the
// size, and optionally an ID3v1 tag. The player itself cannot decode them; the end-to-end
// tests encode real songs instead.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace song_files {

struct Tag {
    std::string title, artist, album;
};

inline constexpr std::array<char, 4> kFrameHeader = {'\xFF', '\xFB', '\x90', '\x40'};
inline constexpr std::int64_t kBytesPerSecond = 128'000 / 8;

inline std::filesystem::path WriteSong(const std::filesystem::path& folder, const std::string& name,
                                       int seconds = 10, const Tag* tag = nullptr) {
    const std::filesystem::path file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    std::string bytes(static_cast<std::size_t>(seconds * kBytesPerSecond), '\0');
    std::copy(kFrameHeader.begin(), kFrameHeader.end(), bytes.begin());
    if (tag != nullptr) {
        std::string trailer(128, '\0');
        const auto put = [&trailer](std::size_t at, const std::string& text) {
            std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 30), trailer.begin() + static_cast<std::ptrdiff_t>(at));
        };
        put(0, "TAG");
        put(3, tag->title);
        put(33, tag->artist);
        put(63, tag->album);
        bytes += trailer;
    }
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace song_files
