#include "tags/write_tag.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tags/dos_file.h"
#include "tags/id3_trailer.h"

namespace {

constexpr auto kTrailerBytes = static_cast<std::int64_t>(kTrailerLength);

// Writes the block over the file's tag or behind its end. Only the 128 bytes of the trailer
// are ever touched: an append that fails half-way is cut off again.
bool WriteTrailer(const HeapText& fileName, std::span<const std::uint8_t, kTrailerLength> block) {
    // DENYWRITE holds an exclusive advisory lock: no one else writes the file meanwhile.
    DosFile file(fileName, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                 OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE);
    if (!file.IsOpen()) return false;
    // The size on disk, not the one read earlier: the file may have changed since.
    const std::int64_t size = file.Size();
    if (size < kTrailerBytes) return false;
    std::array<std::uint8_t, 3> marker{};
    if (file.ReadAt(size - kTrailerBytes, marker) < marker.size()) return false;
    const bool replace = std::string_view(reinterpret_cast<const char*>(marker.data()), marker.size()) == "TAG";
    const std::int64_t position = replace ? size - kTrailerBytes : size;
    if (file.WriteAt(position, block) < block.size()) {
        if (!replace) file.Truncate(size);
        return false;
    }
    return file.Close();
}

HeapText CopyOrNull(TextRef text) { return TextSub(text, 1, -1); }

TagWrittenHandler tagWrittenHandler = nullptr;

}  // namespace

void SetTagWrittenHandler(TagWrittenHandler handler) { tagWrittenHandler = handler; }

bool WriteTag(std::unique_ptr<SongInfo>& info, const HeapText& fileName, TextRef title, TextRef artist,
              TextRef album, TextRef year, TextRef comment, std::int32_t genre) {
    if (!info) return false;
    if (!WriteTrailer(fileName, BuildTrailer(title, artist, album, year, comment, genre))) return false;
    if (!info->Tag) info->Tag = std::make_unique<TagInfo>();
    TagInfo& tag = *info->Tag;
    tag.Title = CopyOrNull(title);
    tag.Artist = CopyOrNull(artist);
    tag.Album = CopyOrNull(album);
    tag.Year = CopyOrNull(year);
    tag.Comment = CopyOrNull(comment);
    tag.Genre = genre;
    if (tagWrittenHandler != nullptr) tagWrittenHandler(fileName, info.get());
    return true;
}
