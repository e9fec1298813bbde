// The player: one thread that takes the front end's orders from a queue, decodes the current song
// and keeps the output fed; the output's thread takes the samples and counts what was heard.
// Reports (time, stop, devices) leave through Reports; the front end never calls into the decoder.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "audio/decoder.h"
#include "audio/orders.h"
#include "audio/output.h"
#include "audio/reports.h"
#include "audio/sample_ring.h"

namespace engine::audio {

struct PlayerStatus {
    bool playing = false;  // a song is open (paused or not)
    bool paused = false;
    int rate = 0;                    // output frames per second of the song
    std::int64_t positionFrames = 0;  // what has been heard, from the song's start
};

class Player {
public:
    explicit Player(Reports& reports);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Queues an order; callable from any thread.
    void Submit(Order order);
    PlayerStatus Status() const;

private:
    void Run();
    void Handle(const Order& order);
    void Play(const std::string& file);
    void EndSong();
    void Startup();
    void TogglePause();
    void StartSeeking(int direction);
    void EndSeeking(int direction);
    void Jump();
    bool OpenOutput(int rate);
    void ReportTime(std::unique_lock<std::mutex>& lock);
    void DecodeChunk(std::unique_lock<std::mutex>& lock, std::size_t frames);
    void PullAudio(std::span<std::int16_t> stereo);
    std::size_t SnippetFrames() const;

    Reports& reports_;

    // Player thread only.
    Mp3Decoder decoder_;
    std::vector<std::int16_t> chunk_;
    bool halfRate_ = false;
    std::size_t bufferFrames_;
    std::int32_t deviceNumber_ = 0;
    std::string chosenDevice_;          // empty: the default device
    std::string openedDevice_;          // what the output was opened for
    std::deque<std::string> deviceNames_;  // every name ever reported stays valid
    int baseNiceness_;
    int seekDirection_ = 0;       // +1 forward, -1 backward while a seek button is held
    std::size_t snippetQueued_ = 0;  // frames decoded since the last seek step
    bool refilling_ = false;         // filling the ring up, once half of it was free

    // Shared with the output thread and Status(), under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Order> orders_;
    bool quitting_ = false;
    SampleRing ring_;
    bool songOpen_ = false;
    bool paused_ = false;
    bool decodedAll_ = false;
    int rate_ = 0;
    std::int64_t segmentStart_ = 0;  // song frame at which the ring's contents begin
    std::int64_t heardFrames_ = 0;   // frames taken by the output since segmentStart_
    std::int64_t reportedSecond_ = -1;

    std::atomic<std::int32_t> gain_;
    std::atomic<bool> mono_ = false;

    AudioOutput output_;  // after everything its thread touches
    std::thread thread_;
};

}  // namespace engine::audio
