/*
 * Carries tag texts between the dialog's fields and UTF-8 strings and cuts typed text to what a
 * Latin-1 slot holds. Reading goes through WholeItemText and is cut on a character border. Writing
 * goes through SetField, which raises EditorFillsField so that FitTypedText returns at once for
 * the editor's own changes. For typed text FitTypedText builds the slot's form and, when that
 * differs, puts it back and moves the cursor to match. Widths are counted in characters but limits
 * and cursor positions in bytes, so OffsetAfter and CharactersBefore translate between the two.
 */
#include "tag_editor/editor_fields.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "host/dialog_ids.h"
#include "pm/combobox.h"
#include "pm/dialog.h"
#include "pm/entryfield.h"
#include "text/encoding.h"

namespace {

struct TextField {
    ULONG id;
    std::size_t characters;  // the tag slot's width
};

// The limit, the focus test and the fitting all walk this one table, so an item missing here gets
// none of them; the genre box is handled apart.
constexpr std::array<TextField, 5> kTextFields{{
    {kTagTitleField, 30},
    {kTagArtistField, 30},
    {kTagAlbumField, 30},
    {kTagYearField, 4},
    {kTagCommentField, 30},
}};

// A UTF-8 character takes at most this many bytes; the fields' byte limits leave room for it.
constexpr std::size_t kLongestCharacter = 4;

// Set while the editor fills a field itself, so the change is not taken for typing.
bool EditorFillsField = false;

// Continuation bytes have the form 10xxxxxx, so each byte that fails this test starts a character,
// and counting those counts characters.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The byte offset after the first `characters` characters of the text (its end when shorter).
std::size_t OffsetAfter(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // Stops at the first byte of the character after the wanted ones, so a character's
        // continuation bytes stay with it: in "aéb" (4 bytes) 2 characters end at offset 3.
        if (!IsContinuationByte(text[at]) && seen++ == characters) break;
    }
    return at;
}

std::size_t CharactersBefore(std::string_view text, std::size_t offset) {
    // Keeps the end iterator below inside the text when the offset lies beyond it.
    offset = std::min(offset, text.size());
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char byte) { return !IsContinuationByte(byte); }));
}

std::string WholeItemText(HWND dialog, ULONG item) {
    const HWND control = WinWindowFromID(dialog, item);
    // The extra byte is room for the terminating NUL; the resize that follows drops it again by
    // keeping just the count of bytes copied.
    std::string text(static_cast<std::size_t>(std::max<LONG>(WinQueryWindowTextLength(control), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(WinQueryWindowText(control, static_cast<LONG>(text.size()), text.data())));
    return text;
}

// The text as the tag slot will hold it, back in UTF-8.
HeapText SlotForm(std::string_view text, std::size_t characters) {
    // The cut is made in Latin-1, where one byte is one character, so the slot width serves as a
    // byte count and no character can be split.
    const HeapText latin1 = TextToLatin1(text);
    return HeapText::Copy(TextFromLatin1(latin1.View().substr(0, characters)).View());
}

}  // namespace

HeapText DialogItemText(HWND dialog, ULONG item, std::int16_t size) {
    const std::string text = WholeItemText(dialog, item);
    // The size counts a terminator: 5 gives 4 characters, while 0 or a negative size gives an
    // empty text.
    const std::size_t characters = size > 0 ? static_cast<std::size_t>(size) - 1 : 0;
    return HeapText::Copy(std::string_view(text).substr(0, OffsetAfter(text, characters)));
}

FieldTexts ReadFields(HWND dialog) {
    // The values are matched to the members of FieldTexts by position, so this order must follow
    // the struct's.
    return {DialogItemText(dialog, kTagTitleField, kTextFieldBuffer),
            DialogItemText(dialog, kTagArtistField, kTextFieldBuffer),
            DialogItemText(dialog, kTagAlbumField, kTextFieldBuffer),
            DialogItemText(dialog, kTagYearField, kYearFieldBuffer),
            DialogItemText(dialog, kTagCommentField, kTextFieldBuffer),
            DialogItemText(dialog, kTagGenreBox, kGenreFieldBuffer)};
}

void SetField(HWND dialog, ULONG item, TextRef text) {
    const HeapText copy = HeapText::Copy(text.View());
    // The flag is up just while the call runs, so it covers change notices sent during the call,
    // not ones handled later.
    EditorFillsField = true;
    WinSetDlgItemText(dialog, item, copy.CStr());
    EditorFillsField = false;
}

void SetFields(HWND dialog, TextRef title, TextRef artist, TextRef album, TextRef year, TextRef comment,
               TextRef genre) {
    SetField(dialog, kTagTitleField, title);
    SetField(dialog, kTagArtistField, artist);
    SetField(dialog, kTagAlbumField, album);
    SetField(dialog, kTagYearField, year);
    SetField(dialog, kTagCommentField, comment);
    SetField(dialog, kTagGenreBox, genre);
}

void LimitTextFields(HWND dialog) {
    for (const TextField& field : kTextFields) {
        // Room for the widest characters: 30 characters make 120 bytes, the year's 4 make 16.
        // Plain ASCII can thus run past the slot width, and the exact cut is left to FitTypedText.
        const auto bytes = static_cast<USHORT>(field.characters * kLongestCharacter);
        WinSendDlgItemMsg(dialog, field.id, EM_SETTEXTLIMIT, MPFROMSHORT(bytes), nullptr);
    }
}

void SelectFocusedField(HWND dialog) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    const HWND genre = WinWindowFromID(dialog, kTagGenreBox);
    // The genre box keeps the focus in its own entry field.
    bool ours = focus == WinWindowFromID(genre, CBID_EDIT);
    for (const TextField& field : kTextFields) ours = ours || focus == WinWindowFromID(dialog, field.id);
    if (ours) WinSendMsg(focus, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
}

void FitTypedText(HWND dialog, ULONG item) {
    if (EditorFillsField) return;
    const auto field = std::find_if(kTextFields.begin(), kTextFields.end(),
                                    [item](const TextField& f) { return f.id == item; });
    // Items outside the table, such as the genre box, keep what was typed.
    if (field == kTextFields.end()) return;
    const std::string typed = WholeItemText(dialog, item);
    const HeapText fitted = SlotForm(typed, field->characters);
    // Text that already fits is not set again, which leaves the cursor where it is and raises no
    // alarm.
    if (fitted.View() == typed) return;
    // The selection's end is where the cursor stands.
    const USHORT cursor = SHORT2FROMMP(WinSendDlgItemMsg(dialog, item, EM_QUERYSEL, nullptr, nullptr));
    SetField(dialog, item, fitted);
    // The cursor is carried over as a character count because a replaced character can change its
    // byte length: with "€a" typed and the cursor at byte 4, two characters precede it, and in
    // "?a" they end at offset 2. A cursor beyond the cut lands at the end.
    const auto at = static_cast<USHORT>(OffsetAfter(fitted.View(), CharactersBefore(typed, cursor)));
    WinSendDlgItemMsg(dialog, item, EM_SETSEL, MPFROM2SHORT(at, at), nullptr);
    WinAlarm(HWND_DESKTOP, WA_WARNING);
}
