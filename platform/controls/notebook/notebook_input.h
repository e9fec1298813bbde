// What the user does to a notebook: clicking tabs and the keys that turn pages.
#pragma once

#include "notebook_data.h"

namespace pm::ctl {

MRESULT NotebookButtonDown(HWND hwnd, NotebookData& data, MPARAM mp1);
// Keys of the notebook itself and keys its pages pass on.
MRESULT NotebookChar(HWND hwnd, NotebookData& data, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
