// Sorting: one stable merge sort over item order with the caller's compare function. A
// function that contradicts itself cannot make an order; the container then keeps the order
// it had and answers FALSE.
#include <algorithm>
#include <vector>

#include "cnr_data.h"

namespace pm::ctl {
namespace {

// Bottom-up merge sort: each merge reads only within its two runs, so no answer of the
// function can lead it outside the records.
void MergeSort(std::vector<PRECORDCORE>& rows, PFNCOMPARE compare, PVOID storage) {
    std::vector<PRECORDCORE> buffer(rows.size());
    for (std::size_t width = 1; width < rows.size(); width *= 2) {
        for (std::size_t start = 0; start < rows.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, rows.size());
            const std::size_t end = std::min(start + 2 * width, rows.size());
            std::size_t a = start, b = middle, out = start;
            while (a < middle && b < end) {
                // Equal records keep their order: the left run's goes first.
                buffer[out++] = compare(rows[b], rows[a], storage) < 0 ? rows[b++] : rows[a++];
            }
            while (a < middle) buffer[out++] = rows[a++];
            while (b < end) buffer[out++] = rows[b++];
        }
        rows.swap(buffer);
    }
}

bool IsOrdered(const std::vector<PRECORDCORE>& rows, PFNCOMPARE compare, PVOID storage) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (compare(rows[i], rows[i - 1], storage) < 0 || compare(rows[i - 1], rows[i], storage) > 0) return false;
    }
    return true;
}

void Relink(CnrData& data, const std::vector<PRECORDCORE>& rows) {
    PRECORDCORE prev = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordSlot& slot = data.records.at(rows[i]);
        slot.prev = prev;
        slot.next = i + 1 < rows.size() ? rows[i + 1] : nullptr;
        slot.index = static_cast<int>(i);
        prev = rows[i];
    }
    data.first = rows.empty() ? nullptr : rows.front();
    data.last = prev;
    data.rows = rows;
    data.rowsStale = false;
}

}  // namespace

MRESULT SortRecords(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto compare = reinterpret_cast<PFNCOMPARE>(PVOIDFROMMP(mp1));
    if (!compare) return MRFROMLONG(FALSE);
    std::vector<PRECORDCORE> rows = Rows(data);
    MergeSort(rows, compare, PVOIDFROMMP(mp2));
    // The compare function is the caller's code: it must not have changed the records.
    if (static_cast<int>(rows.size()) != data.count ||
        std::any_of(rows.begin(), rows.end(), [&](PRECORDCORE r) { return !InsertedSlot(data, r); }) ||
        !IsOrdered(rows, compare, PVOIDFROMMP(mp2))) {
        return MRFROMLONG(FALSE);
    }
    Relink(data, rows);
    PlaceEditor(hwnd, data);
    RedrawView(hwnd);
    return MRFROMLONG(TRUE);
}

}  // namespace pm::ctl
