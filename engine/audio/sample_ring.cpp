/*
 * Moves stereo frames through a fixed circular buffer: Push writes behind the frames already held
 * and Pop takes from head_. Positions and counts are in frames, so an index into samples_ is twice
 * the frame number. Keeping head_ and a count, not two positions, lets a full ring be told from an
 * empty one.
 */
#include "audio/sample_ring.h"

#include <algorithm>

namespace engine::audio {

void SampleRing::Reset(std::size_t capacityFrames) {
    // At least one frame, because Push and Pop take remainders by Capacity(), which must not be
    // zero.
    samples_.assign(std::max<std::size_t>(capacityFrames, 1) * 2, 0);
    Clear();
}

void SampleRing::Clear() {
    head_ = 0;
    frames_ = 0;
}

std::size_t SampleRing::Push(std::span<const std::int16_t> samples) {
    const std::size_t count = std::min(samples.size() / 2, FreeFrames());
    std::size_t tail = (head_ + frames_) % Capacity();
    std::size_t done = 0;
    // At most two runs: with capacity 4, head_ 3 and an empty ring, pushing 3 frames copies one to
    // index 3, then two from index 0.
    while (done < count) {
        const std::size_t run = std::min(count - done, Capacity() - tail);
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(done * 2), run * 2,
                    samples_.begin() + static_cast<std::ptrdiff_t>(tail * 2));
        done += run;
        tail = (tail + run) % Capacity();
    }
    frames_ += count;
    return count;
}

std::size_t SampleRing::Pop(std::span<std::int16_t> buffer) {
    const std::size_t count = std::min(buffer.size() / 2, frames_);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t run = std::min(count - done, Capacity() - head_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(head_ * 2), run * 2,
                    buffer.begin() + static_cast<std::ptrdiff_t>(done * 2));
        done += run;
        head_ = (head_ + run) % Capacity();
    }
    frames_ -= count;
    return count;
}

}  // namespace engine::audio
