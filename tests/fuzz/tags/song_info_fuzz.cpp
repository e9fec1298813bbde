// The fuzzed bytes are a whole song file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tags/mpeg_frame.h"
#include "tags/song_reader.h"

namespace {

// Serves the fuzzed bytes from memory as a song file and counts the reads. It holds only a view,
// so the input must outlive it.
class FuzzedSong final : public SongBytes {
public:
    explicit FuzzedSong(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        ++reads;
        // An offset that is negative or at the end yields no bytes, yet the call has already been
        // counted as a read.
        if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return 0;
        const std::span<const std::uint8_t> rest = bytes_.subspan(static_cast<std::size_t>(offset));
        // A read that crosses the end is cut short: 10 bytes asked at offset 95 of 100 return 5.
        const std::size_t count = std::min(into.size(), rest.size());
        std::copy_n(rest.begin(), count, into.begin());
        return count;
    }
    int reads = 0;

private:
    std::span<const std::uint8_t> bytes_;
};

// Aborts so that the fuzzer reports the input; unlike assert, this also works in builds with
// NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedSong song(std::span(data, size));
    SongInfo info;
    const bool found = ReadSongInfoFrom(song, info, true);
    // ID3v2 skip, VBR probe and trailer: never more than four reads.
    Check(song.reads <= 4);
    if (!found) return 0;
    // Must come before the table check, since version and layer are used as indexes there.
    Check(info.Version >= 0 && info.Version <= 2 && info.Layer >= 1 && info.Layer <= 3);
    Check(BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex] > 0);
    // Allows 48 hours, 172800 seconds, on top of the time that follows from the file size.
    Check(info.Seconds >= 0 && info.Seconds <= 48 * 3600 + PlayTimeFromSize(info.FileSize, info));
    Check(info.FileSize == static_cast<std::int64_t>(size));
    if (info.Tag) {
        for (const HeapText* text : {&info.Tag->Title, &info.Tag->Artist, &info.Tag->Album, &info.Tag->Comment}) {
            Check(text->View().size() <= 60);  // 30 Latin-1 bytes grow to at most 60 in UTF-8
        }
    }
    return 0;
}
