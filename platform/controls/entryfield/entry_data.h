// The record of an entry field window and the pieces of the control that share it.
#pragma once

#include "edit_text.h"
#include "pm/entryfield.h"

namespace pm::ctl {

constexpr ULONG kBlinkTimer = 1;

struct EntryData {
    EditText edit{32};
    LONG scroll = 0;            // pels of the text scrolled out at the left
    bool focused = false;
    bool cursorShown = false;   // the blinking cursor's phase
    bool selecting = false;     // button 1 is down on the field
    bool changed = false;       // for EM_QUERYCHANGED
};

// The one place the field is invalidated.
void Redraw(HWND hwnd);
void Paint(HWND hwnd, const EntryData& data);
// The part of the field the text is drawn in (window coordinates).
RECTL TextArea(HWND hwnd);
// Scrolls so that the cursor is in view; true when the view moved.
bool KeepCursorInView(HWND hwnd, EntryData& data);
// The text position under a point of the field.
std::size_t PositionAt(HWND hwnd, const EntryData& data, LONG x);

// After the text or the selection changed: keeps the cursor in view and visible, redraws and
// tells the owner (EN_CHANGE, EN_SCROLL, EN_OVERFLOW). False when the owner destroyed the field.
bool Changed(HWND hwnd, EntryData& data, EditText::Result result);

MRESULT EntryChar(HWND hwnd, EntryData& data, MPARAM mp1, MPARAM mp2);
void CopySelection(const EntryData& data);
// Replaces the selection with the clipboard's first line.
bool PasteClipboard(HWND hwnd, EntryData& data);
bool IsReadOnly(HWND hwnd);

}  // namespace pm::ctl
