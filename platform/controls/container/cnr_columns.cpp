// Columns: handing out FIELDINFOs, inserting them in column order, querying and removing, and
// measuring titles and cells when their texts change (never while painting).
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "cnr_data.h"
#include "text_measure.h"

namespace pm::ctl {
namespace {

// The most columns one allocation may ask for; a larger count, like zero, is answered with null.
constexpr ULONG kMaxColumns = 0x7FFF;
constexpr LONG kRowPad = 4;       // added to the font's line height
constexpr LONG kTitlePad = 8;

// The order field holds either a column pointer or a CMA_ code in its place, so the pointer's
// numeric value is compared.
bool IsOrder(const void* p, ULONG cma) { return reinterpret_cast<std::uintptr_t>(p) == cma; }
MRESULT Failed() { return MRFROMLONG(-1); }

// Searches by address without reading through the pointer, so null or an unknown column from a
// caller simply yields null.
ColumnSlot* FieldSlot(CnrData& data, PFIELDINFO column) {
    const auto it = data.fields.find(column);
    return it == data.fields.end() ? nullptr : &it->second;
}

std::string_view TitleOf(const FIELDINFO& column) {
    const auto* title = static_cast<const char*>(column.pTitleData);
    return title ? std::string_view(title) : std::string_view();
}

// Widths of cell texts: printable ASCII from the container's table of advances, anything
// else measured whole.
class CellWidths {
public:
    // The advances belong to the container, so characters measured here need no measuring in later
    // passes until MeasureFont clears the table.
    CellWidths(HWND hwnd, CnrData& data) : measure_(hwnd), advances_(data.asciiAdvance) {}

    LONG Of(PCSZ text) {
        if (!text) return 0;
        LONG width = 0;
        for (const char* p = text; *p; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            // One byte outside printable ASCII discards the sum so far, because part of a longer
            // character cannot be measured alone.
            if (c < 0x20 || c >= 0x80) return measure_.Width(text, false);
            LONG& advance = advances_[c];
            // A negative entry means not measured yet.
            if (advance < 0) {
                const char one[2] = {static_cast<char>(c), '\0'};
                advance = measure_.Width(one, false);
            }
            width += advance;
        }
        return width;
    }

private:
    TextMeasure measure_;
    std::array<LONG, 128>& advances_;
};

MRESULT Allocate(CnrData& data, MPARAM mp1) {
    const ULONG count = ULONGFROMMP(mp1);
    if (count == 0 || count > kMaxColumns) return nullptr;
    PFIELDINFO head = nullptr;
    // `link` is where the next pointer belongs: first the head, then the last column's
    // pNextFieldInfo, which keeps the chain in order of allocation.
    PFIELDINFO* link = &head;
    for (ULONG i = 0; i < count; ++i) {
        ColumnSlot slot;
        slot.info = std::make_unique<FIELDINFO>();
        // The FIELDINFO lives on the heap, so this address stays valid when the slot is moved into
        // the map, where it is also the key.
        PFIELDINFO column = slot.info.get();
        *link = column;
        link = &column->pNextFieldInfo;
        data.fields.emplace(column, std::move(slot));
    }
    return MRFROMP(head);
}

// Gives columns.size() for a column that is not there, so callers check `inserted` first.
std::size_t PositionOf(const CnrData& data, PFIELDINFO column) {
    return static_cast<std::size_t>(std::find(data.columns.begin(), data.columns.end(), column) - data.columns.begin());
}

void MeasureTitles(HWND hwnd, CnrData& data, const std::vector<PFIELDINFO>& columns) {
    const TextMeasure measure(hwnd);
    for (const PFIELDINFO column : columns) {
        ColumnSlot& slot = data.fields.at(column);
        const std::string_view title = TitleOf(*column);
        slot.titleWidth = title.empty() ? 0 : measure.Width(title, false);
    }
}

// Widens the columns to the cells of one record.
void MeasureRecord(CellWidths& widths, const RecordSlot& record, const std::vector<ColumnSlot*>& columns) {
    for (ColumnSlot* column : columns) {
        // This only ever raises the width; a column for which CellIn finds no cell in the record
        // is passed over.
        if (PSZ* cell = CellIn(record, *column->info)) column->cellWidth = std::max(column->cellWidth, widths.Of(*cell));
    }
}

// Looks the slots up once, so that measuring many records needs no map search for every cell.
std::vector<ColumnSlot*> SlotsOf(CnrData& data, const std::vector<PFIELDINFO>& columns) {
    std::vector<ColumnSlot*> slots;
    for (const PFIELDINFO column : columns) slots.push_back(&data.fields.at(column));
    return slots;
}

// Cell widths of the given columns over every record.
void MeasureColumns(HWND hwnd, CnrData& data, const std::vector<PFIELDINFO>& columns) {
    MeasureTitles(hwnd, data, columns);
    const std::vector<ColumnSlot*> slots = SlotsOf(data, columns);
    // Starting from 0 lets a column become narrower, which MeasureRecord alone could not do.
    for (ColumnSlot* slot : slots) slot->cellWidth = 0;
    CellWidths widths(hwnd, data);
    for (PRECORDCORE r = data.first; r;) {
        const RecordSlot& record = data.records.at(r);
        MeasureRecord(widths, record, slots);
        r = record.next;
    }
}

// Checks the order and the whole chain before changing anything, so a refused call leaves the
// columns as they were. Returns the new number of columns, or null when refused.
MRESULT Insert(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto* insert = static_cast<const FIELDINFOINSERT*>(PVOIDFROMMP(mp2));
    if (!insert || insert->cb != sizeof(FIELDINFOINSERT) || insert->cFieldInfoInsert == 0) return nullptr;
    std::size_t at = data.columns.size();
    if (IsOrder(insert->pFieldInfoOrder, CMA_FIRST)) {
        at = 0;
    } else if (!IsOrder(insert->pFieldInfoOrder, CMA_END)) {
        const ColumnSlot* after = FieldSlot(data, insert->pFieldInfoOrder);
        if (!after || !after->inserted) return nullptr;
        // The new columns go right behind the named one: after index 2 they start at 3.
        at = PositionOf(data, insert->pFieldInfoOrder) + 1;
    }
    std::vector<PFIELDINFO> chain;
    std::unordered_set<PFIELDINFO> seen;
    PFIELDINFO column = static_cast<PFIELDINFO>(PVOIDFROMMP(mp1));
    for (ULONG i = 0; i < insert->cFieldInfoInsert; ++i) {
        const ColumnSlot* slot = FieldSlot(data, column);
        // A count longer than the chain runs into null and is refused. `seen` catches a chain that
        // loops back, since the inserted flags are not set until later.
        if (!slot || slot->inserted || !seen.insert(column).second) return nullptr;
        chain.push_back(column);
        column = column->pNextFieldInfo;
    }
    for (const PFIELDINFO c : chain) data.fields.at(c).inserted = true;
    data.columns.insert(data.columns.begin() + static_cast<std::ptrdiff_t>(at), chain.begin(), chain.end());
    // Done even when the caller asks for no redraw, so that ColumnWidth has figures for the new
    // columns at the next painting.
    MeasureColumns(hwnd, data, chain);
    if (insert->fInvalidateFieldInfo) {
        KeepInRange(hwnd, data);
        RedrawView(hwnd);
    }
    return MRFROMLONG(static_cast<LONG>(data.columns.size()));
}

MRESULT Query(CnrData& data, MPARAM mp1, MPARAM mp2) {
    // front() and back() must not be called on an empty vector.
    if (data.columns.empty() && (SHORT1FROMMP(mp2) == CMA_FIRST || SHORT1FROMMP(mp2) == CMA_LAST)) return nullptr;
    switch (SHORT1FROMMP(mp2)) {
    case CMA_FIRST: return MRFROMP(data.columns.front());
    case CMA_LAST: return MRFROMP(data.columns.back());
    case CMA_NEXT:
    case CMA_PREV: {
        const auto reference = static_cast<PFIELDINFO>(PVOIDFROMMP(mp1));
        const ColumnSlot* slot = FieldSlot(data, reference);
        // Two different answers: -1 for a column that is not inserted, null when a valid one has
        // no neighbour on that side.
        if (!slot || !slot->inserted) return Failed();
        const std::size_t at = PositionOf(data, reference);
        if (SHORT1FROMMP(mp2) == CMA_NEXT) return at + 1 < data.columns.size() ? MRFROMP(data.columns[at + 1]) : nullptr;
        return at > 0 ? MRFROMP(data.columns[at - 1]) : nullptr;
    }
    default: return Failed();
    }
}

MRESULT Remove(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto* array = static_cast<const PFIELDINFO*>(PVOIDFROMMP(mp1));
    const USHORT count = SHORT1FROMMP(mp2);
    std::vector<PFIELDINFO> named;
    if (!array || count == 0) {
        // A copy, because the loop below erases from data.columns while going through it.
        named = data.columns;
    } else {
        std::unordered_set<PFIELDINFO> seen;
        for (USHORT i = 0; i < count; ++i) {
            const ColumnSlot* slot = FieldSlot(data, array[i]);
            // All names are checked before the first removal. A duplicate must be refused, since
            // its second round would find no position to erase.
            if (!slot || !slot->inserted || !seen.insert(array[i]).second) return Failed();
            named.push_back(array[i]);
        }
    }
    for (const PFIELDINFO column : named) {
        // An open editor in the column is closed, and remembered uses of it are cleared, before
        // CMA_FREE can destroy the FIELDINFO they refer to.
        if (data.edit.column == column) CloseEdit(hwnd, data, EditEnd::Drop);
        if (data.lastLeft == column) data.lastLeft = nullptr;
        if (data.editColumnHint == column) data.editColumnHint = nullptr;
        if (data.pointer.editColumn == column) data.pointer.editCandidate = nullptr;
        // The position is looked up anew each time, as every erase shifts the columns behind it.
        data.columns.erase(data.columns.begin() + static_cast<std::ptrdiff_t>(PositionOf(data, column)));
        data.fields.at(column).inserted = false;
        // Erasing the slot frees the FIELDINFO it owns. Without CMA_FREE the column stays
        // allocated and can be inserted again.
        if (SHORT2FROMMP(mp2) & CMA_FREE) data.fields.erase(column);
    }
    if (SHORT2FROMMP(mp2) & CMA_INVALIDATE) {
        KeepInRange(hwnd, data);
        RedrawView(hwnd);
    }
    return MRFROMLONG(static_cast<LONG>(data.columns.size()));
}

}  // namespace

bool IsVisibleColumn(const FIELDINFO& column) { return !(column.flData & CFA_INVISIBLE); }

LONG ColumnWidth(const CnrData& data, PFIELDINFO column) {
    if (!IsVisibleColumn(*column)) return 0;
    // A width set by the application is used as it is, without padding, up to 0x7FFF; 0 asks for
    // the measured width.
    if (column->cxWidth) return static_cast<LONG>(std::min<ULONG>(column->cxWidth, 0x7FFF));
    const ColumnSlot& slot = data.fields.at(column);
    // With a title of 40 and a widest cell of 55 the column gets 55 plus the padding on both
    // sides.
    return std::max(slot.titleWidth, slot.cellWidth) + 2 * kCellPad;
}

void MeasureFont(HWND hwnd, CnrData& data) {
    // The stored advances belong to the previous font. Cell widths are not redone here, so after a
    // font change MeasureCells has to follow.
    data.asciiAdvance.fill(-1);
    // LineHeight gives 0 when the font query fails; at least 1 is assumed.
    const LONG line = std::max<LONG>(TextMeasure(hwnd).LineHeight(), 1);
    // A negative spacing counts as none: a line of 14 gives rows of 18 and a title of 22.
    data.rowHeight = line + kRowPad + std::max<LONG>(data.lineSpacing, 0);
    data.titleHeight = line + kTitlePad;
}

void MeasureCells(HWND hwnd, CnrData& data, const std::vector<PRECORDCORE>* only) {
    if (!only) {
        MeasureColumns(hwnd, data, data.columns);
        return;
    }
    // Some records changed: a column can only have grown.
    const std::vector<ColumnSlot*> slots = SlotsOf(data, data.columns);
    CellWidths widths(hwnd, data);
    for (const PRECORDCORE r : *only) {
        // Records the container does not know are skipped.
        if (const RecordSlot* record = SlotOf(data, r)) MeasureRecord(widths, *record, slots);
    }
}

MRESULT ColumnMessage(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case CM_ALLOCDETAILFIELDINFO: return Allocate(data, mp1);
    case CM_INSERTDETAILFIELDINFO: return Insert(hwnd, data, mp1, mp2);
    case CM_QUERYDETAILFIELDINFO: return Query(data, mp1, mp2);
    case CM_INVALIDATEDETAILFIELDINFO:
        // A column made read-only under an open editor takes no text from it.
        if (data.edit.field && !CanEdit(hwnd, data, data.edit.record, data.edit.column)) CloseEdit(hwnd, data, EditEnd::Cancel);
        // The container may be gone once the editor has closed, and then `data` must not be
        // touched any more.
        if (!WinIsWindow(NULLHANDLE, hwnd)) return MRFROMLONG(TRUE);
        // Only titles are measured again; the cell widths stay as they are.
        MeasureTitles(hwnd, data, data.columns);
        KeepInRange(hwnd, data);
        RedrawView(hwnd);
        return MRFROMLONG(TRUE);
    case CM_REMOVEDETAILFIELDINFO: return Remove(hwnd, data, mp1, mp2);
    default: return nullptr;
    }
}

}  // namespace pm::ctl
