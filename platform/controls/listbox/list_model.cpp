/*
 * Keeps the items in one vector, each with its text, handle and selection flag, so inserting or
 * removing an item carries its selection along. Changes to the selection report whether a flag
 * really flipped, which lets the window code notify the owner only then. Indices are plain
 * positions and go stale when items are inserted or removed before them; the caller adjusts those
 * it keeps. Text is compared by whole string, prefix or substring, with case folded unless the
 * options ask for exact case.
 */
#include "list_model.h"

#include <algorithm>

#include "utf8.h"

namespace pm::ctl {
namespace {

// Keeps each index, and the count itself, within a signed 16-bit message parameter.
constexpr int kMaxItems = 0x7FFF;

bool Matches(std::string_view item, std::string_view text, USHORT options) {
    const bool exactCase = options & LSS_CASESENSITIVE;
    if (options & LSS_SUBSTRING) {
        for (std::size_t at = 0; at + text.size() <= item.size(); at = NextChar(item, at)) {
            const std::string_view rest = item.substr(at);
            if (exactCase ? rest.starts_with(text) : StartsWithFolded(rest, text)) return true;
            if (at == item.size()) break;
        }
        return text.empty();
    }
    if (options & LSS_PREFIX) return exactCase ? item.starts_with(text) : StartsWithFolded(item, text);
    return exactCase ? item == text : CompareFolded(item, text) == 0;
}

}  // namespace

int ListModel::Insert(int where, std::string_view text) {
    if (Count() >= kMaxItems) return LIT_ERROR;
    int index = where;
    if (where == LIT_END) {
        index = Count();
    } else if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
        const bool ascending = where == LIT_SORTASCENDING;
        // Stops at the first item that sorts after the new text: "b" put into a, b, c ascending
        // gets index 2. The scan relies on the items already being in that order.
        const auto at = std::find_if(items_.begin(), items_.end(), [&](const ListItem& item) {
            const int order = CompareFolded(text, item.text);
            return ascending ? order < 0 : order > 0;
        });
        index = static_cast<int>(at - items_.begin());
    } else if (where < 0 || where > Count()) {
        return LIT_ERROR;
    }
    items_.insert(items_.begin() + index, ListItem{std::string(text), 0, false});
    return index;
}

bool ListModel::Remove(int index) {
    if (!Valid(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

bool ListModel::SetSelected(int index, bool selected) {
    if (!Valid(index) || At(index).selected == selected) return false;
    At(index).selected = selected;
    return true;
}

bool ListModel::SelectOnly(int index) { return SelectRange(index, index); }

// The ends may come in either order. A negative pair matches no item and so clears the selection.
bool ListModel::SelectRange(int from, int to) {
    if (from > to) std::swap(from, to);
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        const bool want = i >= from && i <= to;
        if (At(i).selected != want) {
            At(i).selected = want;
            changed = true;
        }
    }
    return changed;
}

bool ListModel::SelectAll(bool selected) {
    bool changed = false;
    for (ListItem& item : items_) {
        changed |= item.selected != selected;
        item.selected = selected;
    }
    return changed;
}

int ListModel::NextSelected(int after) const {
    for (int i = std::max(after + 1, 0); i < Count(); ++i) {
        if (At(i).selected) return i;
    }
    return LIT_NONE;
}

int ListModel::Search(std::string_view text, USHORT options, int after) const {
    // The item at `after` is tried last: with 5 items and `after` 3 the order is 4, 0, 1, 2, 3.
    const int start = after < 0 ? 0 : after + 1;
    for (int step = 0; step < Count(); ++step) {
        const int i = (start + step) % Count();
        if (Matches(At(i).text, text, options)) return i;
    }
    return LIT_NONE;
}

}  // namespace pm::ctl
