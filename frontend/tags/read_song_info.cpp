#include "tags/read_song_info.h"

#include "tags/dos_file.h"
#include "tags/song_reader.h"

namespace {

// The song file, opened for reading only. No lock: others stay free to read and write it.
// Only a regular file is a song: a FIFO, a device or a socket could block the reader for good
// or never end, so they are refused before anything is read (the open itself never blocks).
class SongFile final : public SongBytes {
public:
    explicit SongFile(const HeapText& name)
        : file_(name, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE) {}

    bool IsReadable() const { return file_.IsOpen() && file_.IsRegularFile(); }

    std::int64_t Size() override { return file_.Size(); }

    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        return file_.ReadAt(offset, into);
    }

private:
    DosFile file_;
};

}  // namespace

bool ReadSongInfo(const HeapText& fileName, SongInfo& info, bool wantTag) {
    SongFile file(fileName);
    return file.IsReadable() && ReadSongInfoFrom(file, info, wantTag);
}
