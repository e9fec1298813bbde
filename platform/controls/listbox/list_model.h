// The items of a list box and which of them are selected; no window involved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pm/listbox.h"

namespace pm::ctl {

struct ListItem {
    std::string text;
    std::uintptr_t handle = 0;
    bool selected = false;
};

class ListModel {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const ListItem& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
    ListItem& At(int index) { return items_[static_cast<std::size_t>(index)]; }

    // At an index (which may be Count()), LIT_END or a sorted place; the new index, or
    // LIT_ERROR for a bad index or a full list. Sorted items go behind their equals.
    int Insert(int where, std::string_view text);
    bool Remove(int index);
    void Clear() { items_.clear(); }

    // Each returns whether any item's selection changed.
    bool SetSelected(int index, bool selected);
    bool SelectOnly(int index);              // LIT_NONE: none
    bool SelectRange(int from, int to);      // exactly the items between, both included
    bool SelectAll(bool selected);

    // The first selected item after `after` (LIT_FIRST: from the start), LIT_NONE when none.
    int NextSelected(int after) const;
    // LM_SEARCHSTRING: the first match after `after`, going round to the start; LIT_NONE.
    int Search(std::string_view text, USHORT options, int after) const;

private:
    std::vector<ListItem> items_;
};

}  // namespace pm::ctl
