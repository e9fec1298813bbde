/*
 * Keeps at most one SDL playback device open and hands its buffers to the pull function. Open
 * closes the old device, then tries the named one, the default one and the silent driver in turn;
 * SetPaused starts and stops the calls. Once the silent driver has been chosen it stays chosen for
 * the life of the object, and later opens go straight to it.
 */
#include "audio/output.h"

#include <SDL.h>

#include "audio/decoder.h"

namespace engine::audio {

namespace {
constexpr char kSilentDriver[] = "dummy";
// About 93 ms at 44.1 kHz: pause and stop are heard at once, and the device wakes seldom.
constexpr Uint16 kDeviceFrames = 4096;
}  // namespace

AudioOutput::AudioOutput(Pull pull) : pull_(std::move(pull)) {
    // SDL's own SIGINT/SIGTERM handlers would only queue an event nobody reads: the player
    // could no longer be ended by a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    subsystemTaken_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemTaken_) {
        UseSilentDriver();
    }
}

AudioOutput::~AudioOutput() {
    // The device goes first: closing it ends the callbacks, which use this object.
    Close();
    if (subsystemTaken_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        // SDL_AudioInit takes no subsystem reference, so SDL_AudioQuit is its counterpart.
        SDL_AudioQuit();
    }
}

bool AudioOutput::UseSilentDriver() {
    silentDriver_ = true;
    return SDL_AudioInit(kSilentDriver) == 0;
}

std::vector<std::string> AudioOutput::DeviceNames() const {
    std::vector<std::string> names;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) {
            names.emplace_back(name);
        }
    }
    return names;
}

AudioOutput::OpenResult AudioOutput::Open(const std::string& device, int rate) {
    Close();
    if (!silentDriver_ && !device.empty() && OpenDevice(device.c_str(), rate)) {
        return OpenResult::Opened;
    }
    if (!silentDriver_ && OpenDevice(nullptr, rate)) {
        return device.empty() ? OpenResult::Opened : OpenResult::OpenedDefault;
    }
    // UseSilentDriver replaces the running driver, so it comes only after the real devices have
    // failed.
    if ((silentDriver_ || UseSilentDriver()) && OpenDevice(nullptr, rate)) {
        return OpenResult::OpenedSilent;
    }
    return OpenResult::Failed;
}

bool AudioOutput::OpenDevice(const char* device, int rate) {
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &AudioOutput::Callback;
    // SDL hands this pointer back to Callback, so the object must stay in place while a device is
    // open.
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware needs.
    device_ = SDL_OpenAudioDevice(device, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        return false;
    }
    rate_ = rate;
    return true;
}

void AudioOutput::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        rate_ = 0;
    }
}

void AudioOutput::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void AudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    // SDL counts bytes, the pull function samples of both channels: 4096 frames are 16384 bytes,
    // or 8192 samples.
    output->pull_({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

}  // namespace engine::audio
