/*
 * Runs playback as a loop on one thread that takes queued orders first, then reports time, ends or
 * steps the song, and otherwise decodes into the ring. The output's thread empties the ring in
 * PullAudio and wakes the loop when there is work. mutex_ guards what both threads use and is
 * released around decoding, seeking, reports and calls to the output, so slow work does not hold
 * up the audio callback. The song position is segmentStart_ plus heardFrames_, so it follows what
 * the output took, not what was decoded.
 */
#include "audio/player.h"

#include <algorithm>

#include "audio/mix.h"
#include "audio/priority.h"
#include "host/reports.h"

namespace engine::audio {

namespace {

// The output is opened at start-up at this rate; songs at another rate reopen it.
constexpr int kStartupRate = 44100;
// One buffer of the buffer order: 60 kB of stereo 16-bit frames.
constexpr std::size_t kFramesPerBuffer = 60 * 1024 / (kChannels * sizeof(std::int16_t));
constexpr std::size_t kAutomaticBuffers = 4;
constexpr std::size_t kChunkFrames = 4096;

}  // namespace

// The thread starts last, when the ring and all members are ready. baseNiceness_ is read on the
// constructing thread, whose niceness the new thread inherits, and serves as the automatic
// priority.
Player::Player(Reports& reports)
    : reports_(reports),
      chunk_(kChunkFrames * kChannels),
      bufferFrames_(kAutomaticBuffers * kFramesPerBuffer),
      baseNiceness_(ThreadNiceness()),
      gain_(kUnityGain),
      output_([this](std::span<std::int16_t> stereo) { PullAudio(stereo); }) {
    ring_.Reset(bufferFrames_);
    thread_ = std::thread([this] { Run(); });
}

// Orders still queued are dropped, since Run tests quitting_ before taking the next one. The
// output is closed after the join because until then the player thread may still open or pause it.
Player::~Player() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    thread_.join();
    output_.Close();
}

void Player::Submit(Order order) {
    {
        std::lock_guard lock(mutex_);
        orders_.push_back(std::move(order));
    }
    wake_.notify_all();
}

PlayerStatus Player::Status() const {
    std::lock_guard lock(mutex_);
    return {songOpen_, paused_, rate_, segmentStart_ + heardFrames_};
}

// Every branch that gives up the lock goes back to the top and tests everything afresh. A
// notification sent while the lock was free is therefore not lost, and a spurious wake-up does no
// harm.
void Player::Run() {
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        if (!orders_.empty()) {
            const Order order = std::move(orders_.front());
            orders_.pop_front();
            lock.unlock();
            Handle(order);
            lock.lock();
            continue;
        }
        if (!songOpen_) {
            wake_.wait(lock);
            continue;
        }
        // An open song has a rate above zero, as Play sets both together. At 44100, 88200 heard
        // frames give second 2; reportedSecond_ starts at -1, so second 0 is reported at once.
        if ((segmentStart_ + heardFrames_) / rate_ != reportedSecond_) {
            ReportTime(lock);
            continue;
        }
        if (decodedAll_) {
            if (ring_.Frames() == 0) {
                lock.unlock();
                EndSong();
                reports_.Post(GUIM_STOP, 0);
                lock.lock();
            } else {
                wake_.wait(lock);
            }
            continue;
        }
        std::size_t room = ring_.FreeFrames();
        const bool seeking = seekDirection_ != 0 && !paused_;
        if (seeking) {
            // While a seek button is held, a short snippet plays between the steps.
            if (snippetQueued_ >= SnippetFrames()) {
                if (ring_.Frames() == 0) {
                    lock.unlock();
                    Jump();
                    lock.lock();
                } else {
                    wake_.wait(lock);
                }
                continue;
            }
            // A snippet at 44.1 kHz is 4410 frames: with full reads, one chunk of 4096 and one of
            // 314.
            room = std::min(room, SnippetFrames() - snippetQueued_);
        }
        // Refill once half the ring is free, in whole chunks (the ring always holds several), so
        // the player wakes seldom; a seek snippet is decoded as soon as there is room.
        const std::size_t refillAt = (ring_.FreeFrames() + ring_.Frames()) / 2;
        // With the automatic 61440 frames, filling starts at 30720 free and goes on until less
        // than a chunk is free; refilling_ carries it past the halfway mark.
        if (room > 0 && (seeking || room >= kChunkFrames) && (seeking || refilling_ || room >= refillAt)) {
            refilling_ = true;
            DecodeChunk(lock, std::min(room, kChunkFrames));
            continue;
        }
        refilling_ = false;
        wake_.wait(lock);
    }
}

void Player::ReportTime(std::unique_lock<std::mutex>& lock) {
    reportedSecond_ = (segmentStart_ + heardFrames_) / rate_;
    const std::int64_t second = reportedSecond_;
    lock.unlock();
    reports_.Post(GUIM_TIME, static_cast<std::intptr_t>(second));
    lock.lock();
}

void Player::DecodeChunk(std::unique_lock<std::mutex>& lock, std::size_t frames) {
    lock.unlock();
    const ReadResult result = decoder_.Read(std::span(chunk_).first(frames * kChannels));
    lock.lock();
    ring_.Push(std::span(chunk_).first(result.frames * kChannels));
    snippetQueued_ += result.frames;
    if (result.status == ReadResult::Status::End) {
        decodedAll_ = true;
    } else if (result.status == ReadResult::Status::Failed) {
        decodedAll_ = true;
        lock.unlock();
        reports_.Log("Playback ends early: " + std::string(DecodeErrorText(DecodeError::Damaged)));
        lock.lock();
    }
}

void Player::PullAudio(std::span<std::int16_t> stereo) {
    std::size_t frames = 0;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        const std::size_t freeBefore = ring_.FreeFrames();
        frames = ring_.Pop(stereo);
        heardFrames_ += static_cast<std::int64_t>(frames);
        // Wake the player only when it has something to do: a new second to report, room for a
        // refill of half the ring, or an empty ring (the song or a seek snippet is over).
        const std::size_t refillAt = (ring_.FreeFrames() + ring_.Frames()) / 2;
        // The test for frames also guards the division, as the ring holds samples only while a
        // song with a rate is open. The refill mark counts only in the call that crosses it, so
        // later calls do not wake the player for it again.
        wake = frames > 0 && (ring_.Frames() == 0 || (freeBefore < refillAt && ring_.FreeFrames() >= refillAt) ||
                              (segmentStart_ + heardFrames_) / rate_ != reportedSecond_);
    }
    if (wake) {
        wake_.notify_all();
    }
    const auto samples = static_cast<std::ptrdiff_t>(frames * kChannels);
    std::fill(stereo.begin() + samples, stereo.end(), std::int16_t{0});
    // Volume and mono are applied here, not when decoding, so a change is heard from the next
    // device buffer on instead of after the samples already queued.
    MixSamples(stereo.first(frames * kChannels), mono_.load(std::memory_order_relaxed),
               gain_.load(std::memory_order_relaxed));
}

void Player::Handle(const Order& order) {
    switch (order.code) {
    case msgPlay: Play(order.file); break;
    case msgStop:
        EndSong();
        reports_.Post(GUIM_STOP, 0);
        break;
    case msgPause: TogglePause(); break;
    case msgForwardDown: StartSeeking(+1); break;
    case msgBackwardDown: StartSeeking(-1); break;
    case msgForwardUp: EndSeeking(+1); break;
    case msgBackwardUp: EndSeeking(-1); break;
    // This acts on the calling thread, so it reaches the player thread and not the output's.
    case msgPriority: ApplyThreadNiceness(NicenessForPriority(order.value, baseNiceness_)); break;
    case msgWindow: reports_.SetWindow(order.window); break;
    case msgVolume: gain_.store(VolumeGain(order.value), std::memory_order_relaxed); break;
    case msgBuffers:
        // Takes effect at the next Play, which resets the ring to this size.
        bufferFrames_ = static_cast<std::size_t>(order.value == kAutomaticValue ? kAutomaticBuffers : order.value) *
                        kFramesPerBuffer;
        break;
    case msgDownsample: halfRate_ = order.value != 0; break;
    case msgMono: mono_.store(order.value != 0, std::memory_order_relaxed); break;
    case msgStartup: Startup(); break;
    case msgDevice: deviceNumber_ = order.value; break;
    }
}

void Player::Startup() {
    const std::vector<std::string> names = output_.DeviceNames();
    const std::size_t count = std::min(names.size(), kMaxDeviceNames);
    // The front end counts the names as they come, from the count it is given.
    reports_.Post(GUIM_DEVCOUNT, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Adding to the end of a deque leaves the earlier strings in place, so the pointers
        // already posted stay valid.
        deviceNames_.push_back(names[i]);
        reports_.Post(GUIM_DEVNAME, reinterpret_cast<std::intptr_t>(deviceNames_.back().c_str()));
    }
    // Device numbers count from 1: number 1 is names[0], and 0 or a number past the list gives the
    // empty name, the default device.
    const bool listed = deviceNumber_ >= 1 && static_cast<std::size_t>(deviceNumber_) <= count;
    chosenDevice_ = listed ? names[static_cast<std::size_t>(deviceNumber_) - 1] : std::string();
    if (!songOpen_) {
        OpenOutput(output_.IsOpen() ? output_.Rate() : kStartupRate);
    }
}

bool Player::OpenOutput(int rate) {
    const AudioOutput::OpenResult result = output_.Open(chosenDevice_, rate);
    // Remembers the device asked for, not the fallback in use, so that Play does not reopen the
    // output for each song while the choice is unchanged.
    openedDevice_ = chosenDevice_;
    switch (result) {
    case AudioOutput::OpenResult::Opened: return true;
    case AudioOutput::OpenResult::OpenedDefault:
        reports_.Log("Audio device \"" + chosenDevice_ + "\" cannot be opened; playing on the default device");
        return true;
    case AudioOutput::OpenResult::OpenedSilent:
        reports_.Log("No audio device can be opened; playing silently");
        return true;
    case AudioOutput::OpenResult::Failed: break;
    }
    reports_.Log("No audio output can be opened");
    return false;
}

void Player::Play(const std::string& file) {
    EndSong();
    const DecodeError error = decoder_.Open(file, halfRate_);
    if (error != DecodeError::None) {
        reports_.Log("Cannot play " + file + ": " + DecodeErrorText(error));
        reports_.Post(GUIM_STOP, 0);
        return;
    }
    const int rate = decoder_.Format().rate;
    if ((!output_.IsOpen() || output_.Rate() != rate || openedDevice_ != chosenDevice_) && !OpenOutput(rate)) {
        reports_.Post(GUIM_STOP, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ring_.Reset(bufferFrames_);
        songOpen_ = true;
        paused_ = false;
        decodedAll_ = false;
        rate_ = rate;
        segmentStart_ = 0;
        heardFrames_ = 0;
        reportedSecond_ = -1;
    }
    snippetQueued_ = 0;
    // Last, so that the output finds the new song's state when it begins to pull.
    output_.SetPaused(false);
}

void Player::EndSong() {
    // Once paused, the output's thread no longer takes samples.
    output_.SetPaused(true);
    std::lock_guard lock(mutex_);
    ring_.Clear();
    songOpen_ = false;
    paused_ = false;
}

void Player::TogglePause() {
    bool paused = false;
    {
        std::lock_guard lock(mutex_);
        if (!songOpen_) {
            return;
        }
        paused_ = !paused_;
        paused = paused_;
    }
    // Called without mutex_: SDL waits for a running callback to finish, and that callback may be
    // waiting for mutex_ in PullAudio.
    output_.SetPaused(paused);
}

std::size_t Player::SnippetFrames() const {
    return static_cast<std::size_t>(rate_ / 10);
}

void Player::StartSeeking(int direction) {
    seekDirection_ = direction;
    bool seekNow = false;
    {
        std::lock_guard lock(mutex_);
        seekNow = songOpen_ && !paused_;
    }
    if (seekNow) {
        Jump();
    }
}

void Player::EndSeeking(int direction) {
    // With both buttons held the later press counts, so releasing the earlier one must not stop
    // the seek.
    if (seekDirection_ == direction) {
        seekDirection_ = 0;
    }
}

void Player::Jump() {
    std::int64_t target = 0;
    {
        std::lock_guard lock(mutex_);
        const std::int64_t position = segmentStart_ + heardFrames_;
        const std::int64_t step = rate_;  // one second per step
        // Backward steps also take off the length of the snippet that follows, so that each nets
        // one second: from 10.0 s the target is 8.9 s, and the snippet ends at 9.0 s.
        target = seekDirection_ > 0
                     ? position + step
                     : std::max<std::int64_t>(0, position - step - static_cast<std::int64_t>(SnippetFrames()));
        ring_.Clear();
        segmentStart_ = target;
        heardFrames_ = 0;
        decodedAll_ = false;
    }
    const std::int64_t reached = decoder_.SeekTo(target);
    std::lock_guard lock(mutex_);
    // The decoder may land elsewhere than asked, such as at the song's end, so the position is
    // corrected to the frame reached.
    segmentStart_ = reached;
    snippetQueued_ = 0;
}

}  // namespace engine::audio
