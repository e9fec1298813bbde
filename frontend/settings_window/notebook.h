// The settings notebook: a top-level window of its own whose notebook control holds the
// Audio, Decoder, Misc and Scroll pages. What the pages change is applied when it closes.
#pragma once

#include "pm/win.h"

inline constexpr const char* kNotebookClass = "ZephtunNoteBook";

// The procedure of the notebook's client window (class kNotebookClass, registered at start-up).
MRESULT NotebookClientProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// Opens the notebook, or raises the one that is open.
void OpenSettingsNotebook();

// Closes an open notebook the normal way, so that its pages apply what they show.
void CloseSettingsNotebook();
