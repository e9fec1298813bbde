#include "controls/common/control_data.h"

#include "window/layer_lock.h"
#include "window/state.h"

namespace pm::ctl {

bool IsOfClass(HWND hwnd, PCSZ className) {
    win::LayerLock lock;
    const win::Window* w = win::Find(hwnd);
    return w && w->cls && w->cls->name == className;
}

}  // namespace pm::ctl
