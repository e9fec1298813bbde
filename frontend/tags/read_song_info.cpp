#include "tags/read_song_info.h"

#include <cstdio>
#include <memory>

#include "tags/id3_trailer.h"
#include "tags/song_reader.h"

namespace {

// The song file, opened for reading only, unbuffered: each read goes straight to the file and
// takes only what is asked for. No lock: others stay free to read and write it.
class SongFile final : public SongBytes {
public:
    explicit SongFile(const HeapText& name) : file_(std::fopen(name.CStr(), "rb"), &std::fclose) {
        if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    }

    bool IsOpen() const { return file_ != nullptr; }

    std::int64_t Size() override {
        // Standing at the tag's place tells the size and spares the seek when the tag is read next.
        constexpr auto kTrailer = static_cast<long>(kTrailerLength);
        const bool atTrailer = std::fseek(file_.get(), -kTrailer, SEEK_END) == 0;
        if (!atTrailer && std::fseek(file_.get(), 0, SEEK_END) != 0) return -1;
        position_ = std::ftell(file_.get());
        if (position_ < 0) return -1;
        return atTrailer ? position_ + kTrailer : position_;
    }

    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset != position_) {
            if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return 0;
            position_ = offset;
        }
        const std::size_t got = std::fread(into.data(), 1, into.size(), file_.get());
        std::clearerr(file_.get());
        position_ += static_cast<std::int64_t>(got);
        return got;
    }

private:
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
    std::int64_t position_ = 0;  // a fresh file stands at its start
};

}  // namespace

bool ReadSongInfo(const HeapText& fileName, SongInfo& info, bool wantTag) {
    SongFile file(fileName);
    return file.IsOpen() && ReadSongInfoFrom(file, info, wantTag);
}
