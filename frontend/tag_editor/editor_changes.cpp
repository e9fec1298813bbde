#include "tag_editor/editor_changes.h"

#include <string>

#include "host/dialog_ids.h"
#include "playlist/playlist_row.h"
#include "pm/dialog.h"
#include "pm/msgbox.h"
#include "tag_editor/editor_fields.h"
#include "tag_editor/editor_rows.h"
#include "tag_editor/tag_editor.h"
#include "tags/genres.h"

namespace {

constexpr std::int32_t kNoGenre = 255;

HeapText Copy(TextRef text) { return HeapText::Copy(text.View()); }

bool FieldsDiffer(const FieldTexts& fields, const ShownTag& shown) {
    // Exactly, letter case included; an empty field equals a null text.
    return fields.Title.View() != shown.Title.View() || fields.Artist.View() != shown.Artist.View() ||
           fields.Album.View() != shown.Album.View() || fields.Year.View() != shown.Year.View() ||
           fields.Comment.View() != shown.Comment.View() || fields.Genre.View() != shown.GenreText.View();
}

ULONG AskToSave(HWND dialog) {
    const std::string question = "Save ID3/Tag changes of " + std::string(TheTagEditor.ShownName.View()) + "?";
    return WinMessageBox(HWND_DESKTOP, dialog, question.c_str(), "ID3/Tag info has been changed!", 0,
                         MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE);
}

// The genre the field names. A field left as it was shown keeps the shown number, so a number
// without a name survives a save of the other fields; a name typed in any letter case finds
// its genre, and anything else is no genre.
std::int32_t GenreOfField(const HeapText& field) {
    const ShownTag& shown = TheTagEditor.Shown;
    return field.View() == shown.GenreText.View() ? shown.GenreNumber : GenreNumberOf(field);
}

// The row's genre text for the number: empty for none; the shown text for an untouched field;
// else the table's spelling of the name.
HeapText GenreTextOf(std::int32_t number, const HeapText& field) {
    if (number == kNoGenre) return Copy("");
    if (field.View() == TheTagEditor.Shown.GenreText.View()) return Copy(field);
    return Copy(GenreTable[static_cast<std::size_t>(number)]);
}

}  // namespace

bool CheckSave(HWND dialog, bool saveWithoutAsking) {
    if (!FieldsDiffer(ReadFields(dialog), TheTagEditor.Shown)) return true;
    switch (saveWithoutAsking ? MBID_YES : AskToSave(dialog)) {
    case MBID_YES:
        StoreFields(dialog);
        WriteRowTag(TheTagEditor.CurrentRow);
        return true;
    case MBID_NO: return true;
    default: return false;
    }
}

void StoreFields(HWND dialog) {
    PlaylistRow* const row = TheTagEditor.CurrentRow;
    if (row == nullptr) return;
    FieldTexts fields = ReadFields(dialog);
    row->GenreNumber = GenreOfField(fields.Genre);
    row->GenreText = GenreTextOf(row->GenreNumber, fields.Genre);
    row->Title = std::move(fields.Title);
    row->Artist = std::move(fields.Artist);
    row->Album = std::move(fields.Album);
    row->Year = std::move(fields.Year);
    row->Comment = std::move(fields.Comment);
    RedrawRow(row);
    // The field shows what was stored: "None" for no genre, the table's spelling otherwise.
    const HeapText genreShown = GenreFieldText(*row);
    if (genreShown.View() != fields.Genre.View()) SetField(dialog, kTagGenreBox, genreShown);
    RememberShown();
}

HeapText GenreFieldText(const PlaylistRow& row) {
    return Copy(row.GenreNumber == kNoGenre ? TextRef(kNoGenreText) : TextRef(row.GenreText));
}

void RememberShown() {
    const PlaylistRow& row = *TheTagEditor.CurrentRow;
    ShownTag& shown = TheTagEditor.Shown;
    shown.Title = Copy(row.Title);
    shown.Artist = Copy(row.Artist);
    shown.Album = Copy(row.Album);
    shown.Year = Copy(row.Year);
    shown.Comment = Copy(row.Comment);
    shown.GenreNumber = row.GenreNumber;
    shown.GenreText = GenreFieldText(row);
    TheTagEditor.ShownName = Copy(row.FileNameText);
}

void ForgetShown() {
    TheTagEditor.Shown = ShownTag{};
    TheTagEditor.ShownName = nullptr;
}

void UndoFields(HWND dialog) {
    const ShownTag& shown = TheTagEditor.Shown;
    SetFields(dialog, shown.Title, shown.Artist, shown.Album, shown.Year, shown.Comment, shown.GenreText);
}

void ClearFields(HWND dialog) { SetFields(dialog, "", "", "", "", "", kNoGenreText); }

void CopyFields(HWND dialog) {
    ForgetCopy();
    if (!TheTagEditor.CopyFilled) WinEnableControl(dialog, kTagPasteButton, TRUE);
    TheTagEditor.CopyFilled = true;
    FieldTexts fields = ReadFields(dialog);
    CopiedTag& copied = TheTagEditor.Copied;
    copied.Artist = std::move(fields.Artist);
    copied.Album = std::move(fields.Album);
    copied.Year = std::move(fields.Year);
    copied.Comment = std::move(fields.Comment);
    copied.GenreText = std::move(fields.Genre);
}

void PasteFields(HWND dialog) {
    const CopiedTag& copied = TheTagEditor.Copied;
    SetField(dialog, kTagArtistField, copied.Artist);
    SetField(dialog, kTagAlbumField, copied.Album);
    SetField(dialog, kTagYearField, copied.Year);
    SetField(dialog, kTagCommentField, copied.Comment);
    SetField(dialog, kTagGenreBox, copied.GenreText);
}

void ForgetCopy() { TheTagEditor.Copied = CopiedTag{}; }
