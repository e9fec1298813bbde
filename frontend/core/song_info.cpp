/*
 * Releases and deep-copies song records. A copy is built in a fresh record and handed over only
 * when complete, so the two holders share neither record nor tag.
 */
#include "core/song_info.h"

void FreeSongInfo(std::unique_ptr<SongInfo>& info) { info.reset(); }

void CopySongInfo(const SongInfo* source, std::unique_ptr<SongInfo>& destination) {
    // The old record goes first, so source must not be the record that destination owns.
    FreeSongInfo(destination);
    if (source == nullptr) return;
    auto copy = std::make_unique<SongInfo>();
    // The owned Tag rules out assigning the whole record, so a field added to SongInfo needs its
    // own line here.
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
