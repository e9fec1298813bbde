// Painting a menu: flat panel, highlighted row, check marks, key names, submenu arrows.
#pragma once

#include "menu_data.h"

namespace pm::ctl {

void PaintMenu(HWND menu, MenuData& data);

}  // namespace pm::ctl
