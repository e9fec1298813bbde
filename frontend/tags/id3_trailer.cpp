/*
 * Converts between a 128-byte ID3v1 block and the tag's texts, with one set of slot positions for
 * both directions. ParseTrailer checks the marker, then trims and decodes slot by slot.
 * BuildTrailer starts from blanks, lays the marker and the cut texts over them, and sets the genre
 * byte last.
 */
#include "tags/id3_trailer.h"

#include <algorithm>
#include <string_view>

#include "text/encoding.h"

namespace {

struct Slot {
    std::size_t offset;
    std::size_t length;
};

// The slots join without gaps, each offset being the previous offset plus length, from 3 after the
// marker to 97 + 30 = 127 for the genre byte.
constexpr Slot kTitle{3, 30};
constexpr Slot kArtist{33, 30};
constexpr Slot kAlbum{63, 30};
constexpr Slot kYear{93, 4};
constexpr Slot kComment{97, 30};  // all 30 bytes: byte 126 is no track number here
constexpr std::size_t kGenreOffset = 127;
constexpr std::string_view kMarker = "TAG";
constexpr std::uint8_t kBlank = ' ';

HeapText ReadSlot(std::span<const std::uint8_t, kTrailerLength> block, Slot slot) {
    std::string_view text(reinterpret_cast<const char*>(block.data()) + slot.offset, slot.length);
    // Without a NUL find returns npos and the whole slot is kept, as for a title that fills all 30
    // bytes.
    text = text.substr(0, text.find('\0'));
    text = text.substr(0, text.find_last_not_of(' ') + 1);  // npos + 1 == 0 for all blanks
    if (text.empty()) return nullptr;
    // UTF-8 has to be tested first, since every byte sequence can be read as Latin-1.
    return IsUtf8(text) ? HeapText::Copy(text) : TextFromLatin1(text);
}

void WriteSlot(std::array<std::uint8_t, kTrailerLength>& block, Slot slot, TextRef text) {
    const HeapText latin1 = TextToLatin1(text);
    // Cut after the conversion, when bytes and characters are the same count; a shorter text
    // leaves the blanks behind it in place.
    const std::string_view bytes = latin1.View().substr(0, slot.length);
    std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(slot.offset));
}

}  // namespace

std::unique_ptr<TagInfo> ParseTrailer(std::span<const std::uint8_t, kTrailerLength> block) {
    if (!std::equal(kMarker.begin(), kMarker.end(), block.begin(),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; })) {
        return nullptr;
    }
    auto tag = std::make_unique<TagInfo>();
    tag->Title = ReadSlot(block, kTitle);
    tag->Artist = ReadSlot(block, kArtist);
    tag->Album = ReadSlot(block, kAlbum);
    tag->Year = ReadSlot(block, kYear);
    tag->Comment = ReadSlot(block, kComment);
    tag->Genre = block[kGenreOffset];
    return tag;
}

std::array<std::uint8_t, kTrailerLength> BuildTrailer(TextRef title, TextRef artist, TextRef album, TextRef year,
                                                      TextRef comment, std::int32_t genre) {
    std::array<std::uint8_t, kTrailerLength> block;
    block.fill(kBlank);
    std::copy(kMarker.begin(), kMarker.end(), block.begin());
    WriteSlot(block, kTitle, title);
    WriteSlot(block, kArtist, artist);
    WriteSlot(block, kAlbum, album);
    WriteSlot(block, kYear, year);
    WriteSlot(block, kComment, comment);
    // A NUL inside a text would end its slot when read back. The range stops before the genre
    // byte, which is set afterwards because 0 is a valid genre there.
    std::replace(block.begin(), block.begin() + kGenreOffset, std::uint8_t{0}, kBlank);
    block[kGenreOffset] = static_cast<std::uint8_t>(genre);
    return block;
}
