#include "audio/decoder.h"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>

#include <cerrno>

namespace engine::audio {

const char* DecodeErrorText(DecodeError error) {
    switch (error) {
    case DecodeError::None: return "no error";
    case DecodeError::CannotOpen: return "the file cannot be opened";
    case DecodeError::NotAFile: return "it is not a regular file";
    case DecodeError::NotMpegAudio: return "the file holds no MPEG audio";
    case DecodeError::Damaged: return "the file is damaged beyond repair";
    case DecodeError::NoDecoder: return "the decoder cannot be started";
    }
    return "unknown error";
}

namespace {

constexpr long kResyncLimitBytes = 32 * 1024;

// Opens without blocking (a FIFO without a writer would block the open) and keeps only a
// regular file, then lets reads block again as the decoder expects.
DecodeError OpenSongFile(const std::string& path, Fd& file) {
    file = Fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!file || fstat(file.get(), &info) != 0) {
        return errno == ENXIO ? DecodeError::NotAFile : DecodeError::CannotOpen;
    }
    if (!S_ISREG(info.st_mode)) {
        return DecodeError::NotAFile;
    }
    const int flags = fcntl(file.get(), F_GETFL);
    if (flags == -1 || fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) {
        return DecodeError::CannotOpen;
    }
    return DecodeError::None;
}

}  // namespace

void Mp3Decoder::HandleDeleter::operator()(mpg123_handle_struct* handle) const {
    mpg123_delete(handle);
}

Mp3Decoder::Mp3Decoder() = default;
Mp3Decoder::~Mp3Decoder() = default;

DecodeError Mp3Decoder::Open(const std::string& path, bool halfRate) {
    DecodeError error = OpenWith(path, 0);
    if (error == DecodeError::None && halfRate && (format_.rate == 44100 || format_.rate == 48000)) {
        error = OpenWith(path, 1);
    }
    if (error != DecodeError::None) {
        handle_.reset();
        file_ = Fd();
        format_ = {};
    }
    return error;
}

DecodeError Mp3Decoder::OpenWith(const std::string& path, int downSample) {
    handle_.reset();
    if (const DecodeError error = OpenSongFile(path, file_); error != DecodeError::None) {
        return error;
    }
    int status = MPG123_OK;
    handle_.reset(mpg123_new(nullptr, &status));
    if (!handle_) {
        return DecodeError::NoDecoder;
    }
    mpg123_handle* handle = handle_.get();
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0);
    // Damaged stretches up to this long are skipped; past it the song ends. An unbounded search
    // would hold the player (and every order waiting for it) for as long as a file of garbage
    // behind one frame header takes to read.
    mpg123_param(handle, MPG123_RESYNC_LIMIT, kResyncLimitBytes, 0);
    mpg123_param(handle, MPG123_DOWN_SAMPLE, downSample, 0);
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_fd(handle, file_.get()) != MPG123_OK) {
        return DecodeError::CannotOpen;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        return DecodeError::NotMpegAudio;
    }
    // Only this rate from here on: frames at another rate later in the stream are resampled to it.
    mpg123_format_none(handle);
    mpg123_format(handle, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    format_.rate = static_cast<int>(rate);
    return DecodeError::None;
}

ReadResult Mp3Decoder::Read(std::span<std::int16_t> buffer) {
    ReadResult result;
    if (!handle_) {
        result.status = ReadResult::Status::Failed;
        return result;
    }
    std::size_t bytes = 0;
    const int status = mpg123_read(handle_.get(), buffer.data(), buffer.size_bytes(), &bytes);
    result.frames = bytes / (sizeof(std::int16_t) * kChannels);
    switch (status) {
    case MPG123_OK:
        break;
    case MPG123_DONE:
        result.status = ReadResult::Status::End;
        break;
    case MPG123_NEW_FORMAT:  // always the format fixed at opening
        break;
    default:
        result.status = ReadResult::Status::Failed;
        break;
    }
    return result;
}

std::int64_t Mp3Decoder::SeekTo(std::int64_t frame) {
    if (!handle_) {
        return 0;
    }
    const off_t reached = mpg123_seek(handle_.get(), static_cast<off_t>(frame), SEEK_SET);
    if (reached >= 0) {
        return reached;
    }
    // Past the end (or no index to get there): the stream's length is where it stands.
    const off_t length = mpg123_length(handle_.get());
    return length > 0 ? length : frame;
}

}  // namespace engine::audio
