/*
 * Scales interleaved samples in place by a 15-bit fixed-point gain derived from the volume, after
 * folding both channels into one when asked.
 */
#include "audio/mix.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

std::int32_t VolumeGain(int percent) {
    const double level = std::clamp(percent, 0, 100) / 100.0;
    // 50 percent gives 0.125 * 32768 = 4096, an eighth of full amplitude.
    return static_cast<std::int32_t>(std::lround(level * level * level * kUnityGain));
}

void MixSamples(std::span<std::int16_t> stereo, bool mono, std::int32_t gain) {
    if (mono) {
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
            const auto average = static_cast<std::int16_t>((stereo[i] + stereo[i + 1]) / 2);
            stereo[i] = average;
            stereo[i + 1] = average;
        }
    }
    if (gain == kUnityGain) {
        return;
    }
    // The gain never exceeds unity, so the scaled sample always fits.
    for (std::int16_t& sample : stereo) {
        // The product fits 32 bits: it is at most 32768 * 32768 = 2^30 in size.
        sample = static_cast<std::int16_t>((sample * gain) >> 15);
    }
}

}  // namespace engine::audio
