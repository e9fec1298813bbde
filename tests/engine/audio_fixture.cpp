/*
 * Makes stereo MP3 tones by running sox and then lame through the shell, and measures raw 16-bit
 * stereo audio. Load fills the samples, AudibleBlocks judges them in blocks of 10 ms, and
 * AudibleSeconds and Frequency build on that list, so silent blocks count in neither. Peak scans
 * the samples directly. The rate given to Load must be that of the recording, since block length,
 * seconds and frequency are derived from it.
 */
#include "audio_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace engine::test {

namespace {
constexpr int kNoiseFloor = 64;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zephtun-engine-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in place, so pattern holds the folder's path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path MakeToneMp3(const std::filesystem::path& folder, const std::string& name, const Tone& tone) {
    const auto wav = folder / (name + ".wav");
    const auto mp3 = folder / (name + ".mp3");
    const std::string synth = "sox -q -n -r " + std::to_string(tone.rate) + " -c 2 -b 16 '" + wav.string() +
                              "' synth " + std::to_string(tone.seconds) + " sine " + std::to_string(tone.frequency) +
                              " vol 0.5";
    const std::string encode = "lame --quiet -b 128 '" + wav.string() + "' '" + mp3.string() + "'";
    EXPECT_EQ(std::system(synth.c_str()), 0) << synth;
    EXPECT_EQ(std::system(encode.c_str()), 0) << encode;
    return mp3;
}

RawAudio RawAudio::Load(const std::filesystem::path& file, int rate) {
    RawAudio audio;
    audio.rate = rate;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A frame takes 4 bytes: 10 bytes give 10 / 4 * 2 = 4 samples, and the incomplete last frame
    // is dropped.
    audio.samples.resize(bytes.size() / 4 * 2);
    std::copy_n(bytes.data(), audio.samples.size() * 2, reinterpret_cast<char*>(audio.samples.data()));
    return audio;
}

std::vector<bool> RawAudio::AudibleBlocks() const {
    const std::size_t blockFrames = static_cast<std::size_t>(rate) / 100;
    std::vector<bool> audible;
    // An incomplete block at the end is left out.
    for (std::size_t first = 0; first + blockFrames <= Frames(); first += blockFrames) {
        const auto begin = samples.begin() + static_cast<std::ptrdiff_t>(first * 2);
        const auto end = begin + static_cast<std::ptrdiff_t>(blockFrames * 2);
        audible.push_back(std::any_of(begin, end, [](std::int16_t s) { return std::abs(s) > kNoiseFloor; }));
    }
    return audible;
}

double RawAudio::AudibleSeconds() const {
    const auto blocks = AudibleBlocks();
    return static_cast<double>(std::count(blocks.begin(), blocks.end(), true)) / 100.0;
}

int RawAudio::Peak(int channel) const {
    int peak = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

double RawAudio::Frequency(int channel) const {
    const std::size_t blockFrames = static_cast<std::size_t>(rate) / 100;
    const auto blocks = AudibleBlocks();
    std::size_t crossings = 0;
    std::size_t frames = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (!blocks[b]) {
            continue;
        }
        frames += blockFrames;
        // Starting no lower than frame 1 keeps i - 2 inside the samples. A block's first frame is
        // compared with the last one of the block before, audible or not.
        for (std::size_t f = std::max<std::size_t>(b * blockFrames, 1); f < (b + 1) * blockFrames; ++f) {
            const std::size_t i = f * 2 + static_cast<std::size_t>(channel);
            if (samples[i - 2] < 0 && samples[i] >= 0) {
                ++crossings;
            }
        }
    }
    // One upward crossing is one period: 1320 crossings in 132300 frames at 44100 give 440 Hz.
    return frames == 0 ? 0.0 : static_cast<double>(crossings) * rate / static_cast<double>(frames);
}

}  // namespace engine::test
