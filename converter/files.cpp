/*
 * Moves bytes between POSIX descriptors and stream buffers. Reads refill a buffer on demand;
 * writes collect until it is full, synced or closed. Errors set a lasting flag that can be asked
 * for after the work, and destroying a buffer object closes its descriptor.
 */
#include "converter/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listmend {

FileDescriptor::~FileDescriptor() {
    Close();
}

bool FileDescriptor::Close() {
    if (fd_ < 0) {
        return true;
    }
    const bool closed = ::close(fd_) == 0;
    // Forgotten even when close reports an error, so the destructor cannot close a number that may
    // by then belong to another file.
    fd_ = -1;
    return closed;
}

InputFile::int_type InputFile::underflow() {
    ssize_t count = 0;
    do {
        count = ::read(fd_.Get(), buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        failed_ = failed_ || count < 0;
        return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    // to_int_type keeps a 0xFF byte distinct from the end-of-file value.
    return traits_type::to_int_type(buffer_[0]);
}

OutputFile::~OutputFile() {
    Close();
}

bool OutputFile::Close() {
    // Buffered bytes must go out while the descriptor is still open. A second call, as from the
    // destructor, writes nothing and returns the same result.
    WriteBuffer();
    const bool closed = fd_.Close();
    failed_ = failed_ || !closed;
    return !failed_;
}

OutputFile::int_type OutputFile::overflow(int_type c) {
    // Emptying the buffer first makes room, so the sputc below does not come back here.
    WriteBuffer();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

int OutputFile::sync() {
    WriteBuffer();
    return failed_ ? -1 : 0;
}

void OutputFile::WriteBuffer() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0 && !failed_ && fd_.Get() >= 0) {
        const ssize_t written = ::write(fd_.Get(), data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            break;
        }
        // write may accept only a part: of 65536 bytes with 40000 taken, 25536 remain for the next
        // round.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CreatedFileRemover::~CreatedFileRemover() {
    if (!kept_) {
        ::unlink(name_.c_str());
    }
}

std::unique_ptr<InputFile> OpenSourceFile(const std::string& name) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore the flag.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    // Owning the descriptor before the check means that the early return below closes it.
    auto file = std::make_unique<InputFile>(fd);
    struct stat status {};
    // Folders, FIFOs, sockets and devices would give nothing, block or never end.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    return file;
}

CreatedFile CreateNewFile(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return {errno == EEXIST ? CreateStatus::Exists : CreateStatus::Failed, nullptr};
    }
    return {CreateStatus::Created, std::make_unique<OutputFile>(fd)};
}

}  // namespace listmend
