// The record of a control window, owned through the first pointer slot of its class words:
// attached at WM_CREATE, taken back and freed at WM_DESTROY.
#pragma once

#include <memory>

#include "pm/win.h"

namespace pm::ctl {

// Bytes of class words every control class of this folder registers.
constexpr ULONG kControlWords = 4;

// Whether the window exists and is of the class.
bool IsOfClass(HWND hwnd, PCSZ className);

template <class T>
T* DataOf(HWND hwnd) {
    return static_cast<T*>(WinQueryWindowPtr(hwnd, 0));
}

template <class T>
bool AttachData(HWND hwnd, std::unique_ptr<T> data) {
    if (!WinSetWindowPtr(hwnd, 0, data.get())) return false;
    data.release();
    return true;
}

template <class T>
std::unique_ptr<T> DetachData(HWND hwnd) {
    std::unique_ptr<T> data(DataOf<T>(hwnd));
    WinSetWindowPtr(hwnd, 0, nullptr);
    return data;
}

}  // namespace pm::ctl
