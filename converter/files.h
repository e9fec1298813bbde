#pragma once
// The source and destination files as buffered stream buffers over POSIX descriptors.

#include <array>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>

namespace listmend {

// Owns a file descriptor and closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return fd_; }
    // Closes now; false when closing reported an error (such as data that could not be stored).
    bool Close();

private:
    int fd_;
};

inline constexpr std::size_t kFileBufferSize = 64 * 1024;

class InputFile : public std::streambuf {
public:
    explicit InputFile(int fd) : fd_(fd) {}
    // A read error ends the input like the end of the file does.
    bool ReadFailed() const { return failed_; }

protected:
    int_type underflow() override;

private:
    FileDescriptor fd_;
    std::array<char, kFileBufferSize> buffer_{};
    bool failed_ = false;
};

class OutputFile : public std::streambuf {
public:
    explicit OutputFile(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~OutputFile() override;
    // Writes what is buffered and closes the file; false when any write failed.
    bool Close();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the buffer out. After a failure the data is dropped and the writing goes on,
    // so that the caller learns of it once, at Close.
    void WriteBuffer();

    FileDescriptor fd_;
    std::array<char, kFileBufferSize> buffer_{};
    bool failed_ = false;
};

// Null when name cannot be opened for reading or is not a regular file.
std::unique_ptr<InputFile> OpenSourceFile(const std::string& name);

enum class CreateStatus { Created, Exists, Failed };

struct CreatedFile {
    CreateStatus status = CreateStatus::Failed;
    std::unique_ptr<OutputFile> file;  // set when Created
};

// Removes the file this run created unless the run keeps it, so that a failed run leaves no
// empty or cut playlist behind to block the next run under the same name.
class CreatedFileRemover {
public:
    explicit CreatedFileRemover(std::string name) : name_(std::move(name)) {}
    CreatedFileRemover(const CreatedFileRemover&) = delete;
    CreatedFileRemover& operator=(const CreatedFileRemover&) = delete;
    ~CreatedFileRemover();

    void Keep() { kept_ = true; }

private:
    std::string name_;
    bool kept_ = false;
};

// Creates a new file and never opens one that exists, not even one that appears between a
// check and the creation.
CreatedFile CreateNewFile(const std::string& name);

}  // namespace listmend
