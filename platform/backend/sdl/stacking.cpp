#include "backend/sdl/stacking.h"

#include <algorithm>

namespace pm::backend::sdl {

std::vector<HWND> WindowsToRaise(const std::vector<HWND>& current, const std::vector<HWND>& wanted) {
    // Raising wanted[p-1], ..., wanted[0] (in that order) puts them on top of the rest; the
    // rest keeps its order. So find the smallest p for which the rest is already in order.
    std::vector<HWND> rest;
    for (HWND h : current) {
        if (std::find(wanted.begin(), wanted.end(), h) != wanted.end()) rest.push_back(h);
    }
    // A window the current order lacks never matches, so it is always raised.
    std::size_t p = 0;
    for (; p < wanted.size(); ++p) {
        if (std::equal(rest.begin(), rest.end(), wanted.begin() + static_cast<std::ptrdiff_t>(p), wanted.end())) break;
        std::erase(rest, wanted[p]);
    }
    return {std::make_reverse_iterator(wanted.begin() + static_cast<std::ptrdiff_t>(p)), wanted.rend()};
}

}  // namespace pm::backend::sdl
