// The dialog procedures of the settings notebook's pages. Each page fills its controls from
// the settings when it is loaded (PAGE_LOAD) and writes them back, telling the player, when
// the notebook closes (PAGE_APPLY).
#pragma once

#include "pm/win.h"
#include "settings_window/notebook_state.h"

MRESULT AudioPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2);
MRESULT DecoderPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2);
MRESULT MiscPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2);
MRESULT ScrollPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2);

// What a page does with its messages.
struct PageBehaviour {
    NotebookPageIndex index;
    void (*load)(HWND page);   // fills the controls from the settings
    void (*apply)(HWND page);  // writes them back and tells the player
    // A notification from a control (WM_CONTROL's mp1); false leaves it to the default.
    bool (*control)(HWND page, MPARAM mp1) = nullptr;
};

// The dialog procedure of every page, run with its behaviour: on WM_INITDLG the page becomes
// its notebook page's window and posts itself PAGE_LOAD; PAGE_LOAD and PAGE_APPLY go to its
// behaviour (PAGE_APPLY only once the page was loaded); the rest goes to the default dialog procedure.
MRESULT RunPage(const PageBehaviour& behaviour, HWND page, ULONG message, MPARAM mp1, MPARAM mp2);

// The page's check boxes and sliders.
bool IsChecked(HWND page, USHORT id);
void SetCheck(HWND page, USHORT id, bool checked);
LONG SliderPosition(HWND page, USHORT id);
void SetSliderPosition(HWND page, USHORT id, LONG position);
