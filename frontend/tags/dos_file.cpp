/*
 * Owns one OS file handle and remembers in position_ where its file pointer stands, so that
 * transfers following one another need no seek. ReadAt and WriteAt seek first, then repeat the OS
 * call until the span is done or a call fails or moves nothing. Any code that moves the pointer
 * must update position_ too, as Size does after going to the end.
 */
#include "tags/dos_file.h"

DosFile::DosFile(const HeapText& name, ULONG openFlags, ULONG openMode) {
    ULONG action = 0;
    open_ = DosOpen(name.CStr(), &file_, &action, openFlags, openMode) == NO_ERROR;
}

DosFile::~DosFile() { Close(); }

bool DosFile::IsRegularFile() const {
    FILESTATUS3 status;
    return open_ && DosQueryFileInfo(file_, FIL_STANDARD, &status, sizeof status) == NO_ERROR &&
           (status.attrFile & (FILE_SYSTEM | FILE_DIRECTORY)) == 0;
}

bool DosFile::Close() {
    if (!open_) return true;
    // Cleared before the close, so the handle is closed once at most: after a failed Close the
    // destructor's call does nothing.
    open_ = false;
    return DosClose(file_) == NO_ERROR;
}

std::int64_t DosFile::Size() {
    std::int64_t end = 0;
    if (DosSetFilePtr(file_, 0, FILE_END, &end) != NO_ERROR) return -1;
    position_ = end;
    return end;
}

bool DosFile::SeekTo(std::int64_t offset) {
    if (offset == position_) return true;
    std::int64_t reached = 0;
    if (DosSetFilePtr(file_, offset, FILE_BEGIN, &reached) != NO_ERROR || reached != offset) return false;
    position_ = offset;
    return true;
}

std::size_t DosFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    if (!SeekTo(offset)) return 0;
    std::size_t done = 0;
    while (done < into.size()) {
        ULONG got = 0;
        // A successful read of 0 bytes means the end of the file; without that test the loop would
        // not end.
        if (DosRead(file_, into.data() + done, static_cast<ULONG>(into.size() - done), &got) != NO_ERROR || got == 0) {
            break;
        }
        done += got;
    }
    position_ += static_cast<std::int64_t>(done);
    return done;
}

std::size_t DosFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> from) {
    if (!SeekTo(offset)) return 0;
    std::size_t done = 0;
    while (done < from.size()) {
        ULONG put = 0;
        if (DosWrite(file_, from.data() + done, static_cast<ULONG>(from.size() - done), &put) != NO_ERROR || put == 0) {
            break;
        }
        done += put;
    }
    // Counts the bytes that went through, also after a short write, to stay in step with the
    // handle.
    position_ += static_cast<std::int64_t>(done);
    return done;
}

bool DosFile::Truncate(std::int64_t size) { return DosSetFileSize(file_, size) == NO_ERROR; }
