// The record of a notebook: its pages in order, the page on top, and how tabs are sized and
// coloured.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pm/notebook.h"

namespace pm::ctl {

struct NotebookPage {
    ULONG id = 0;
    USHORT attributes = 0;   // BKA_MAJOR, BKA_STATUSTEXTON, BKA_AUTOPAGESIZE
    MPARAM data = nullptr;   // the application's value
    HWND window = NULLHANDLE;
    std::string tabText;
    std::string statusText;

    bool HasTab() const { return (attributes & BKA_MAJOR) != 0; }
};

// A colour as BKM_SETNOTEBOOKCOLORS gives it: a system colour index or an RGB value.
struct NotebookColor {
    bool isIndex = false;
    LONG value = 0;
};

struct NotebookData {
    std::vector<NotebookPage> pages;   // in page order
    ULONG nextId = 1;
    ULONG top = 0;                     // the page on top, 0 while there is none
    LONG tabWidth = 0;                 // 0: fitted to the tab texts
    LONG tabHeight = 0;                // 0: fitted to the font
    std::optional<NotebookColor> pageColor;
    std::optional<NotebookColor> tabColor;
    bool focused = false;

    NotebookPage* Find(ULONG id);
    const NotebookPage* Find(ULONG id) const;
    // The page's place in `pages`, -1 when it is not there.
    int IndexOf(ULONG id) const;
};

// The one place a notebook is invalidated.
void RedrawNotebook(HWND hwnd);

}  // namespace pm::ctl
