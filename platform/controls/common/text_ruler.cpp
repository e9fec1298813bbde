/*
 * Measures a line once, in the constructor, and afterwards answers from two parallel vectors
 * without needing the presentation space again. Both start with 0, so even an empty text has one
 * boundary.
 */
#include "text_ruler.h"

#include <algorithm>
#include <cstdlib>

#include "pm/gpi.h"
#include "utf8.h"

namespace pm::ctl {

TextRuler::TextRuler(HPS hps, std::string_view text) {
    bounds_.push_back(0);
    xs_.push_back(0);
    for (std::size_t pos = NextChar(text, 0); pos > bounds_.back(); pos = NextChar(text, pos)) {
        // Whole prefixes, so that kerning between neighbours counts as it is drawn.
        POINTL box[TXTBOX_COUNT];
        LONG x = xs_.back();
        if (GpiQueryTextBox(hps, static_cast<LONG>(pos), text.data(), TXTBOX_COUNT, box)) x = box[TXTBOX_CONCAT].x;
        bounds_.push_back(pos);
        // The advances never decrease; a failed query repeats the previous one.
        xs_.push_back(std::max(x, xs_.back()));
        if (pos == text.size()) break;
    }
}

LONG TextRuler::XOf(std::size_t pos) const {
    const auto it = std::upper_bound(bounds_.begin(), bounds_.end(), pos);
    // With boundaries 0, 1, 3 a pos of 2 finds 3 and steps back to 1.
    return xs_[static_cast<std::size_t>(it - bounds_.begin()) - 1];
}

std::size_t TextRuler::PosAt(LONG x) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < xs_.size(); ++i) {
        // On a tie the earlier boundary stays.
        if (std::abs(xs_[i] - x) < std::abs(xs_[best] - x)) best = i;
    }
    return bounds_[best];
}

}  // namespace pm::ctl
