// RECTL compared and printed in test expectations.
#pragma once

#include <ostream>

#include "pm/types.h"

// Lets EXPECT_EQ compare two RECTLs edge by edge and print them on failure in left, bottom, right,
// top order.
inline bool operator==(const RECTL& a, const RECTL& b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}
inline std::ostream& operator<<(std::ostream& os, const RECTL& r) {
    return os << "{" << r.xLeft << ", " << r.yBottom << ", " << r.xRight << ", " << r.yTop << "}";
}
