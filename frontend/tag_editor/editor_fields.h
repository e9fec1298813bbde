// The tag editor's fields: reading them, filling them, and keeping what the user types to what
// an ID3v1 slot will hold, so the field shows the text that will be written.
#pragma once

#include <cstdint>

#include "pm/win.h"
#include "text/text.h"

// The sizes the fields are read with: at most size - 1 characters.
inline constexpr std::int16_t kTextFieldBuffer = 32;  // title, artist, album, comment
inline constexpr std::int16_t kYearFieldBuffer = 5;
inline constexpr std::int16_t kGenreFieldBuffer = 255;

// What the genre field shows for genre 255.
inline constexpr const char* kNoGenreText = "None";

// The item's text, at most size - 1 characters (never cut inside one); an empty text, never
// null, when the item is empty.
HeapText DialogItemText(HWND dialog, ULONG item, std::int16_t size);

// The six fields as read for comparing, storing and copying.
struct FieldTexts {
    HeapText Title;
    HeapText Artist;
    HeapText Album;
    HeapText Year;
    HeapText Comment;
    HeapText Genre;
};
FieldTexts ReadFields(HWND dialog);

// Gives a field a text. The editor's own changes are shown as they are; only typing is fitted.
void SetField(HWND dialog, ULONG item, TextRef text);
void SetFields(HWND dialog, TextRef title, TextRef artist, TextRef album, TextRef year, TextRef comment,
               TextRef genre);

// Lets each text field take as many characters as its tag slot (30, the year 4), counted in
// the slot's Latin-1 form.
void LimitTextFields(HWND dialog);

// The field that has the focus, if it is one of the dialog's, gets its whole text selected, as
// when the focus comes to it: a row newly shown is typed over like a fresh dialog.
void SelectFocusedField(HWND dialog);

// After the user changed a text field: a text with characters outside Latin-1 or longer than
// the slot becomes what the tag will hold ("?" for such characters, cut at the slot's length),
// with the alarm, and the cursor stays after the same character.
void FitTypedText(HWND dialog, ULONG item);
