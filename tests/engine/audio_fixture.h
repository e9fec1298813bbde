// Test material for the player: MP3 files encoded by lame from tones that sox generates, and
// measurements of the raw 16-bit stereo audio that SDL's disk driver writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Tone {
    double seconds = 3;
    int frequency = 440;
    int rate = 44100;
};

// Encodes a stereo sine tone as MP3 (128 kbit/s CBR); fails the test when the tools fail.
std::filesystem::path MakeToneMp3(const std::filesystem::path& folder, const std::string& name, const Tone& tone);

struct RawAudio {
    int rate = 44100;
    std::vector<std::int16_t> samples;  // interleaved stereo

    static RawAudio Load(const std::filesystem::path& file, int rate);
    std::size_t Frames() const { return samples.size() / 2; }
    // 10-ms blocks in which either channel rises above the noise floor.
    std::vector<bool> AudibleBlocks() const;
    double AudibleSeconds() const;
    // Peak absolute sample of one channel over the audible frames.
    int Peak(int channel) const;
    // Frequency of one channel over the audible blocks, from upward zero crossings.
    double Frequency(int channel) const;
};

}  // namespace engine::test
