#include "playlist_window/cell_editing.h"

#include <string>

#include "playlist/playlist_row.h"
#include "playlist_window/columns.h"
#include "playlist_window/playlist_window.h"
#include "tags/genres.h"
#include "text/encoding.h"

namespace {

constexpr std::int32_t kNoGenre = 255;
constexpr std::int32_t kOutOfRangeGenre = 254;
constexpr const char* kUnknownGenre = "Unknown";

// The longest text a column's tag slot holds, in bytes of its Latin-1 form; none for Genre,
// which is stored as a number.
std::optional<std::size_t> SlotLength(PlaylistColumn column) {
    switch (column) {
    case PlaylistColumn::FileName: return 254;
    case PlaylistColumn::Title:
    case PlaylistColumn::Artist:
    case PlaylistColumn::Album:
    case PlaylistColumn::Comment: return 30;
    case PlaylistColumn::Year: return 4;
    default: return std::nullopt;
    }
}

HeapText GenreNameOr(std::int32_t number, const char* fallback) {
    const HeapText& name = GenreTable[static_cast<std::size_t>(number)];
    return HeapText::Copy(name.IsNull() ? std::string_view(fallback) : name.View());
}

// The cell that took a new text: the container asks for its buffer only when the edit ends
// with a text, not when the user cancels, and a cancelled edit leaves the cell as it was.
struct StoredCell {
    PRECORDCORE Record = nullptr;
    const FIELDINFO* Field = nullptr;
};
StoredCell lastStored;

PlaylistRow& RowOf(const CNREDITDATA& edit) {
    return *reinterpret_cast<PlaylistRow*>(edit.pRecord);
}

// The new text stays within its tag slot (never null: the container needs a text for every
// cell); a genre's text is looked up.
void TakeCellText(PlaylistRow& row, PlaylistColumn column) {
    HeapText& cell = CellOf(row, column);
    if (cell.IsNull()) cell = HeapText::Copy("");
    if (const std::optional<std::size_t> slot = SlotLength(column)) {
        const std::size_t keep = Latin1PrefixBytes(cell, *slot);
        if (keep < cell.View().size()) cell = HeapText::Copy(cell.View().substr(0, keep));
    }
    if (column == PlaylistColumn::Genre) {
        GenreChoice choice = GenreFromCell(cell.View());
        row.GenreNumber = choice.Number;
        row.GenreText = std::move(choice.Text);
    }
}

}  // namespace

GenreChoice GenreFromCell(std::string_view typed) {
    GenreChoice choice;
    if (typed.empty()) {
        choice.Text = HeapText::Copy("");
        return choice;
    }
    if (const std::optional<std::int32_t> number = ShortNumber(ShortText(typed))) {
        choice.Number = (*number < 0 || *number > kNoGenre) ? kOutOfRangeGenre : *number;
        choice.Text = choice.Number == kNoGenre ? HeapText::Copy("") : GenreNameOr(choice.Number, kUnknownGenre);
        return choice;
    }
    for (std::int32_t number = 0; number <= kNoGenre; ++number) {
        const HeapText& name = GenreTable[static_cast<std::size_t>(number)];
        if (!name.IsNull() && TextFind(typed, name, 1, false, true) == 1) {
            choice.Number = number;
            choice.Text = HeapText::Copy(name.View());
            return choice;
        }
    }
    choice.Text = HeapText::Copy(kUnknownGenre);
    return choice;
}

MRESULT OnReallocCellText(CNREDITDATA& edit) {
    const std::optional<PlaylistColumn> column = ColumnOf(edit.pFieldInfo);
    if (!column || !edit.pRecord) return MRFROMLONG(FALSE);
    // The whole text is taken; OnCellEdited cuts it to its slot once it can be read, since the
    // slot counts the bytes of the text's Latin-1 form, not of its UTF-8 form.
    HeapText& cell = CellOf(RowOf(edit), *column);
    cell = edit.cbText == 0 ? HeapText() : HeapText::Copy(std::string(edit.cbText - 1, ' '));
    lastStored = {edit.pRecord, edit.pFieldInfo};
    return MRFROMLONG(TRUE);
}

void OnCellEdited(const CNREDITDATA& edit) {
    const std::optional<PlaylistColumn> column = ColumnOf(edit.pFieldInfo);
    if (!column || !edit.pRecord) return;
    const bool stored = lastStored.Record == edit.pRecord && lastStored.Field == edit.pFieldInfo;
    lastStored = {};
    if (stored) TakeCellText(RowOf(edit), *column);
    PRECORDCORE records[] = {edit.pRecord};
    WinSendMsg(edit.hwndCnr, CM_INVALIDATERECORD, MPFROMP(records), MPFROM2SHORT(1, CMA_TEXTCHANGED));
    RefreshTitle();
}
