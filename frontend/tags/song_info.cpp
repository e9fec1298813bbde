/*
 * Releases and deep-copies song records and derives a display name from a path. A copy shares no
 * tag with its source, so either record can be freed on its own.
 */
#include "tags/song_info.h"

#include <algorithm>

void FreeSongInfo(std::unique_ptr<SongInfo>& info) { info.reset(); }

// The old destination is released before source is read, so source must not be the record that
// destination owns. The fields are copied one by one because the owning Tag pointer makes the
// record non-copyable; a new field needs its own line here.
void CopySongInfo(const SongInfo* source, std::unique_ptr<SongInfo>& destination) {
    FreeSongInfo(destination);
    if (source == nullptr) return;
    auto copy = std::make_unique<SongInfo>();
    copy->FileSize = source->FileSize;
    copy->Version = source->Version;
    copy->Layer = source->Layer;
    copy->CrcProtected = source->CrcProtected;
    copy->BitrateIndex = source->BitrateIndex;
    copy->SampleRateIndex = source->SampleRateIndex;
    copy->Padding = source->Padding;
    copy->PrivateBit = source->PrivateBit;
    copy->ChannelMode = source->ChannelMode;
    copy->ModeExtension = source->ModeExtension;
    copy->Copyright = source->Copyright;
    copy->Original = source->Original;
    copy->Emphasis = source->Emphasis;
    copy->Stereo = source->Stereo;
    copy->Seconds = source->Seconds;
    if (const TagInfo* tag = source->Tag.get()) {
        copy->Tag = std::make_unique<TagInfo>();
        copy->Tag->Title = TextSub(tag->Title, 1, -1);
        copy->Tag->Artist = TextSub(tag->Artist, 1, -1);
        copy->Tag->Album = TextSub(tag->Album, 1, -1);
        copy->Tag->Year = TextSub(tag->Year, 1, -1);
        copy->Tag->Comment = TextSub(tag->Comment, 1, -1);
        copy->Tag->Genre = tag->Genre;
    }
    destination = std::move(copy);
}

HeapText SongNameFromFile(TextRef path) {
    // Positions count from 1 and 0 means not found, so a path without a separator is taken from
    // position 1, whole.
    const std::int32_t separator = std::max(TextLastPos('\\', path), TextLastPos('/', path));
    HeapText name = TextSub(path, static_cast<std::int16_t>(separator + 1), -1);
    const std::int32_t dot = TextLastPos('.', name);
    if (dot == 0) return name;
    const HeapText extension = TextSub(name, static_cast<std::int16_t>(dot), -1);
    if (TextFind(".mp", extension, 1, false, false) != 1) return name;
    return TextSub(name, 1, static_cast<std::int16_t>(dot - 1));
}
