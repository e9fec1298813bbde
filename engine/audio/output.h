// Audio output over SDL2: 16-bit stereo at the song's rate, fed by a pull callback on SDL's thread.
// When no device can be opened, SDL's silent "dummy" driver takes over, which still consumes the
// samples in real time, so playback goes on everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class AudioOutput {
public:
    // Called on the audio thread; must fill the whole buffer (silence where it has nothing).
    using Pull = std::function<void(std::span<std::int16_t> stereo)>;

    enum class OpenResult { Opened, OpenedDefault, OpenedSilent, Failed };

    explicit AudioOutput(Pull pull);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    std::vector<std::string> DeviceNames() const;

    // Opens the named device (empty: the default) at the rate, paused. Falls back to the default
    // device and then to silent output.
    OpenResult Open(const std::string& device, int rate);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    int Rate() const { return rate_; }

    void SetPaused(bool paused);

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    bool OpenDevice(const char* device, int rate);
    bool UseSilentDriver();

    Pull pull_;
    bool subsystemTaken_ = false;  // SDL's audio subsystem reference is ours to give back
    bool silentDriver_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 0;
};

}  // namespace engine::audio
