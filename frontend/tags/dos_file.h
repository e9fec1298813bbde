// An open file of the layer's OS calls, closed when it goes away, with positioned reads and
// writes that carry on after partial transfers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "pm/dos.h"
#include "text/text.h"

class DosFile {
public:
    DosFile(const HeapText& name, ULONG openFlags, ULONG openMode);
    ~DosFile();
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    bool IsOpen() const { return open_; }
    // A plain file: not a directory, FIFO, device or socket.
    bool IsRegularFile() const;
    // -1 when the size cannot be found.
    std::int64_t Size();
    // The bytes transferred; fewer than asked at the end of the file or on an error.
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into);
    std::size_t WriteAt(std::int64_t offset, std::span<const std::uint8_t> from);
    bool Truncate(std::int64_t size);
    // Closes now; false when the close failed, which may mean lost data.
    bool Close();

private:
    bool SeekTo(std::int64_t offset);

    HFILE file_ = NULLHANDLE;
    bool open_ = false;
    std::int64_t position_ = 0;  // a fresh handle stands at the start: no seek needed there
};
