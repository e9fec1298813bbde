// Where each character boundary of a line of text lies when drawn in a presentation space's
// font: for placing a cursor, hit-testing a click and scrolling.
#pragma once

#include <string_view>
#include <vector>

#include "pm/types.h"

namespace pm::ctl {

class TextRuler {
public:
    TextRuler(HPS hps, std::string_view text);

    // The advance from the start of the text to the boundary at byte `pos` (or the one before it).
    LONG XOf(std::size_t pos) const;
    // The boundary nearest to x (x counted from the start of the text).
    std::size_t PosAt(LONG x) const;
    LONG Width() const { return xs_.back(); }

private:
    std::vector<std::size_t> bounds_;   // byte offsets of the boundaries, 0 .. size
    std::vector<LONG> xs_;              // their advances
};

}  // namespace pm::ctl
