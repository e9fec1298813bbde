// The record of the open settings notebook: its windows and its pages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pm/dialog.h"
#include "pm/win.h"
#include "text/text.h"

// One page: its dialog, loaded the first time its tab is selected.
struct NotebookPage {
    HWND PageWindow = NULLHANDLE;  // set by the page dialog itself when it initialises
    bool Loaded = false;           // its controls show the settings
    PFNDLGPROC DialogProc = nullptr;
    HeapText StatusText;
    HeapText TabText;  // "~" marks the mnemonic
    std::uint32_t DialogId = 0;
    std::uint16_t TabStyle = 0;
};

// The pages in tab order.
enum NotebookPageIndex : std::size_t { kAudioPage, kDecoderPage, kMiscPage, kScrollPage, kNotebookPageCount };

struct NotebookState {
    HWND Frame = NULLHANDLE;
    HWND Client = NULLHANDLE;
    std::uint16_t PageCount = kNotebookPageCount;
    std::array<NotebookPage, kNotebookPageCount> Pages;
    std::uint32_t NotebookId = 0;  // window id of the notebook control
};

// Null while no notebook exists.
inline std::unique_ptr<NotebookState> TheNotebook;
