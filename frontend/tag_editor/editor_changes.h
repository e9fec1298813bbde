// The tag editor's changes to the fields and the current row: the save check and storing,
// Undo, Clear, Copy and Paste. The dialog procedure calls them for its messages and buttons.
#pragma once

#include "pm/win.h"
#include "text/text.h"

struct PlaylistRow;

// Compares the fields with what was shown. Unchanged, or changed and the user (or
// saveWithoutAsking) says Yes: stored and written, true; No: true, nothing stored; Cancel: false.
bool CheckSave(HWND dialog, bool saveWithoutAsking);

// The fields into the current row (nothing without one); they become what was shown.
void StoreFields(HWND dialog);

// What the genre field shows for the row: "None" for no genre, else the row's genre text.
HeapText GenreFieldText(const PlaylistRow& row);

// The current row's texts become what was shown, and its file name the name the save
// question uses.
void RememberShown();
void ForgetShown();

void UndoFields(HWND dialog);
void ClearFields(HWND dialog);
void CopyFields(HWND dialog);
void PasteFields(HWND dialog);
void ForgetCopy();
