// Details-view columns of string cells for the container's tests, demo and benchmarks: one
// FIELDINFO for each column asked for, centred read-only titles, inserted at the end with invalidation.
#pragma once

#include <span>
#include <vector>

#include "pm/container.h"

namespace cnr_demo {

struct StringColumn {
    const char* title;
    ULONG offset;   // of the cell's PSZ in the record
    ULONG flags;    // CFA_ alignment, separators, read-only; CFA_STRING is added
};

std::vector<PFIELDINFO> AddStringColumns(HWND cnr, std::span<const StringColumn> wanted);

}  // namespace cnr_demo
