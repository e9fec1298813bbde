// Drawing a notebook.
#pragma once

#include "controls/notebook/notebook_data.h"

namespace pm::ctl {

void PaintNotebook(HWND hwnd, const NotebookData& data);

}  // namespace pm::ctl
