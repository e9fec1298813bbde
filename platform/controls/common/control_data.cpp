/*
 * Checks a window's class by name; a failed name query gives false.
 */
#include "control_data.h"

#include <cstring>

namespace pm::ctl {

bool IsOfClass(HWND hwnd, PCSZ className) {
    char name[256];
    return WinQueryClassName(hwnd, sizeof name, name) > 0 && std::strcmp(name, className) == 0;
}

}  // namespace pm::ctl
