// Where the parts of a notebook lie: the binding at the left, the page on top with its status
// line, the edges of the pages behind, and the column of tabs at the right.
#pragma once

#include <vector>

#include "notebook_data.h"

namespace pm::ctl {

struct NotebookLayout {
    RECTL binding;            // the strip left of the pages
    RECTL body;               // the page on top, its edge included
    RECTL pageArea;           // where the page window goes
    RECTL status;             // the status line at the foot of the page
    LONG backPageStep = 0;    // pels each page behind is offset by (0: none drawn)
    int backPages = 0;
    std::vector<RECTL> tabs;  // one per page, in page order; empty for a page without a tab
};

NotebookLayout LayoutOf(HWND hwnd, const NotebookData& data);
// The index of the page whose tab is under p, -1 when none.
int TabAt(const NotebookLayout& layout, POINTL p);

}  // namespace pm::ctl
