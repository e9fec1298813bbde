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

// What every page does on WM_INITDLG: it becomes its notebook page's window and posts itself
// PAGE_LOAD before the default initialisation.
MRESULT InitPage(HWND page, NotebookPageIndex index, MPARAM mp1, MPARAM mp2);

// Marks the page as filled from the settings; the answer to PAGE_LOAD.
MRESULT PageLoaded(NotebookPageIndex index);

// The page's check boxes and sliders.
bool IsChecked(HWND page, USHORT id);
void SetCheck(HWND page, USHORT id, bool checked);
LONG SliderPosition(HWND page, USHORT id);
void SetSliderPosition(HWND page, USHORT id, LONG position);
