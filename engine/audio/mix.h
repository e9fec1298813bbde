// What the output does to the samples on their way out: mono mix and volume.
#pragma once

#include <cstdint>
#include <span>

namespace engine::audio {

// Full scale of a gain factor: a gain of kUnityGain leaves the samples as they are.
constexpr std::int32_t kUnityGain = 1 << 15;

// The gain for a volume of 0..100 percent (clamped). The curve is cubic, so equal steps of the
// volume sound like equal steps of loudness; 0 is silence.
std::int32_t VolumeGain(int percent);

// Mixes interleaved stereo to mono (both channels carry the average) when asked, then scales by gain.
void MixSamples(std::span<std::int16_t> stereo, bool mono, std::int32_t gain);

}  // namespace engine::audio
