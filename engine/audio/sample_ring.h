// A ring of interleaved stereo frames between the decoder and the output. Not locked by itself:
// its owner serialises access.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::audio {

class SampleRing {
public:
    // Empties the ring and gives it room for the given number of frames (at least one).
    void Reset(std::size_t capacityFrames);
    void Clear();

    std::size_t Frames() const { return frames_; }
    std::size_t FreeFrames() const { return Capacity() - frames_; }

    // Appends as many whole frames as fit; returns the frames taken.
    std::size_t Push(std::span<const std::int16_t> samples);
    // Moves up to buffer.size() / 2 frames out; returns the frames given.
    std::size_t Pop(std::span<std::int16_t> buffer);

private:
    std::size_t Capacity() const { return samples_.size() / 2; }

    std::vector<std::int16_t> samples_ = std::vector<std::int16_t>(2);
    std::size_t head_ = 0;  // first frame held
    std::size_t frames_ = 0;
};

}  // namespace engine::audio
