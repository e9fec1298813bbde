/*
 * Turns container records into rows, fills them and derives the texts their columns show. Filling
 * a row and handing it information later both end in the same step, which rebuilds the shown texts
 * from the information and then takes the checksum. A changed text is found later by summing again
 * and comparing with that stored value. Each row owns its texts and its information, while the
 * record's memory belongs to the container.
 */
#include "playlist/playlist_row.h"

#include <cstdio>
#include <memory>
#include <string>

#include "tags/genres.h"
#include "tags/mpeg_frame.h"

namespace {

HeapText TextOrEmpty(const HeapText& text) {
    return HeapText::Copy(text.View());
}

HeapText BitrateTextOf(const SongInfo& info) {
    // Each index is checked before the table is read. Information with a value outside these
    // ranges shows "0 kb/s"; "n/a" is left to rows without information. Layers count from 1, so
    // layer 3 reads index 2.
    const bool known = info.Version >= 0 && info.Version < 3 && info.Layer >= 1 && info.Layer <= 3 &&
                       info.BitrateIndex >= 0 && info.BitrateIndex < 15;
    const int kbits = known ? BitrateTable[info.Version][info.Layer - 1][info.BitrateIndex] : 0;
    return HeapText::Copy(std::to_string(kbits) + " kb/s");
}

void ShowInfo(PlaylistRow& row) {
    const SongInfo* info = row.Info.get();
    row.TimeText = info ? TimeTextOf(info->Seconds) : HeapText::Copy("n/a");
    row.BitrateText = info ? BitrateTextOf(*info) : HeapText::Copy("n/a");
    // The genre is reset first, so that a row shown again without a tag does not keep its former
    // one.
    row.GenreNumber = 255;
    row.GenreText = nullptr;
    const TagInfo* tag = info ? info->Tag.get() : nullptr;
    if (tag) {
        row.Title = TextOrEmpty(tag->Title);
        row.Artist = TextOrEmpty(tag->Artist);
        row.Album = TextOrEmpty(tag->Album);
        row.Year = TextOrEmpty(tag->Year);
        row.Comment = TextOrEmpty(tag->Comment);
        row.GenreNumber = tag->Genre;
        // A number outside the table leaves GenreText null here, and the loop below makes it an
        // empty text.
        if (tag->Genre >= 0 && tag->Genre < static_cast<std::int32_t>(kGenreCount))
            row.GenreText = TextOrEmpty(GenreTable[static_cast<std::size_t>(tag->Genre)]);
    }
    for (HeapText* text : {&row.Title, &row.Artist, &row.Album, &row.Year, &row.Comment, &row.GenreText})
        if (text->IsNull()) *text = HeapText::Copy("");
    // Taken last, since it sums the texts set above; the file name is part of the sum and must be
    // in place before this call.
    row.Checksum = TagChecksum(row);
}

}  // namespace

ULONG RowFieldOffset(HeapText PlaylistRow::*field) {
    // A class with data in both its base and itself is not standard-layout, so offsetof is not
    // guaranteed for it; the distance is measured in a real object instead.
    static const PlaylistRow sample;
    return static_cast<ULONG>(reinterpret_cast<const char*>(&(sample.*field)) -
                              reinterpret_cast<const char*>(&sample));
}

PlaylistRow* MakeRows(PRECORDCORE first, ULONG count) {
    PlaylistRow* firstRow = nullptr;
    MINIRECORDCORE* record = reinterpret_cast<MINIRECORDCORE*>(first);
    for (ULONG i = 0; i < count && record; ++i) {
        // The link and the size are read before the row is constructed, because construction
        // resets the header they are stored in.
        MINIRECORDCORE* const next = record->preccNextRecord;
        const ULONG headerSize = record->cb;
        // The record's bytes become a row; the header keeps what the container put there.
        PlaylistRow* const row = std::construct_at(static_cast<PlaylistRow*>(record));
        row->cb = headerSize;
        row->preccNextRecord = next;
        if (!firstRow) firstRow = row;
        record = next;
    }
    return firstRow;
}

void FillRow(PlaylistRow& row, const SongInfo* info, TextRef path) {
    row.cb = sizeof(MINIRECORDCORE);
    row.flRecordAttr = CRA_DROPONABLE;
    const ShortText name = FileNameOf(path);
    // A path that ends in a separator has no name behind it, so the text becomes null.
    row.FileNameText = name.Length() > 0 ? HeapText::Copy(name.View()) : nullptr;
    // Borrows the file name's characters without owning them, so it has to be set again whenever
    // FileNameText is replaced.
    row.pszIcon = const_cast<PSZ>(row.FileNameText.Get());
    row.Path = HeapText::Copy(path.View());
    std::unique_ptr<SongInfo> copy;
    CopySongInfo(info, copy);
    row.Info = std::move(copy);
    ShowInfo(row);
}

void SetRowInfo(PlaylistRow& row, std::unique_ptr<SongInfo> info) {
    row.Info = std::move(info);
    ShowInfo(row);
}

void FreeRowTexts(PlaylistRow& row) {
    for (HeapText* text : {&row.FileNameText, &row.Path, &row.TimeText, &row.BitrateText, &row.Title, &row.Artist,
                           &row.Album, &row.Year, &row.Comment, &row.GenreText})
        *text = nullptr;
    row.pszIcon = nullptr;
    FreeSongInfo(row.Info);
}

std::uint32_t TagChecksum(const PlaylistRow& row) {
    std::uint32_t sum = 0;
    // Read up to each text's NUL: the title refresh sums every row.
    for (const HeapText* text : {&row.FileNameText, &row.Title, &row.Artist, &row.Album, &row.Year, &row.Comment,
                                 &row.GenreText}) {
        // Positions start at 1 in each text, so the order of characters matters: "AB" gives 65 + 2
        // * 66 = 197, "BA" gives 66 + 2 * 65 = 196. The unsigned sum simply wraps when it
        // overflows.
        std::uint32_t position = 1;
        for (const char* ch = text->Get(); ch && *ch; ++ch)
            sum += static_cast<std::uint32_t>(static_cast<unsigned char>(*ch)) * position++;
    }
    return sum;
}

bool RowTagsModified(const PlaylistRow& row) {
    return !row.FileNameText.IsNull() && TagChecksum(row) != row.Checksum;
}

HeapText TimeTextOf(std::int32_t seconds) {
    char text[32];
    // Minutes are not split into hours: 3725 seconds give "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return HeapText::Copy(text);
}

ShortText FileNameOf(TextRef path) {
    const std::string_view whole = path.View();
    const std::size_t separator = whole.find_last_of("/\\");
    // For "C:\MUSIC\a.mp3" the last separator is at index 8, and the name "a.mp3" starts at 9.
    return TextToShort(separator == std::string_view::npos ? whole : whole.substr(separator + 1));
}
