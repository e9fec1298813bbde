// Drawing a notebook.
#pragma once

#include <cstdint>

#include "notebook_data.h"

namespace pm::ctl {

void PaintNotebook(HWND hwnd, const NotebookData& data);
// The colour of the pages: as set with BKM_SETNOTEBOOKCOLORS, else the dialog background.
std::uint32_t PageRgb(const NotebookData& data);

}  // namespace pm::ctl
