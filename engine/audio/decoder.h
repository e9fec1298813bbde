// MP3 decoding over libmpg123: always 16-bit signed stereo at the stream's rate (or half of it).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/fd.h"

struct mpg123_handle_struct;

namespace engine::audio {

enum class DecodeError {
    None,
    CannotOpen,    // the file could not be opened or read
    NotAFile,      // a FIFO, device, socket or folder: never read, as it could block or never end
    NotMpegAudio,  // no MPEG audio frame was found
    Damaged,       // decoding stopped on data the decoder could not get past
    NoDecoder,     // the decoder library could not make a handle
};

// A short English description of the error, for log lines.
const char* DecodeErrorText(DecodeError error);

struct StreamFormat {
    int rate = 0;  // frames per second of the decoded output
};

// The output is interleaved stereo; a frame is two samples.
constexpr int kChannels = 2;

struct ReadResult {
    enum class Status { Data, End, Failed };
    Status status = Status::Data;
    std::size_t frames = 0;  // frames written into the buffer (also with End)
};

class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens the file (a regular file only). With halfRate, 44.1- and 48-kHz streams decode at half their rate.
    DecodeError Open(const std::string& path, bool halfRate);
    StreamFormat Format() const { return format_; }

    // Decodes into the buffer (its size a multiple of kChannels). Frames that cannot be decoded
    // are skipped by resynchronising on the next good frame within 32 kB; farther on, Failed. The rate found at the start holds for
    // the whole stream: frames at another rate are resampled to it.
    ReadResult Read(std::span<std::int16_t> buffer);

    // Moves to the given output frame; returns the frame reached (the end when past it).
    std::int64_t SeekTo(std::int64_t frame);

private:
    DecodeError OpenWith(const std::string& path, int downSample);

    struct HandleDeleter {
        void operator()(mpg123_handle_struct* handle) const;
    };

    Fd file_;  // read by the handle; declared first, so it closes after the handle
    std::unique_ptr<mpg123_handle_struct, HandleDeleter> handle_;
    StreamFormat format_;
};

}  // namespace engine::audio
