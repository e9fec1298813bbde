// Records: handing them out, inserting them in item order, removing, querying, emphasis and
// invalidation. Every record pointer that comes in is looked up among the container's own
// before it is touched.
#include <optional>
#include <unordered_set>

#include "cnr_data.h"
#include "relations.h"

namespace pm::ctl {
namespace {

constexpr ULONG kMaxRecordBytes = 0x100000;   // the caller's bytes behind one record
constexpr ULONG kMaxBatch = 0x7FFF;

MRESULT Failed() { return MRFROMP(CMA_ERROR_RECORD); }
// The argument may be a record pointer or one of the small CMA_ constants, so it is compared as a
// number and never followed.
bool IsOrder(const void* p, ULONG cma) { return reinterpret_cast<std::uintptr_t>(p) == cma; }
USHORT CountOf(MPARAM mp2) { return SHORT1FROMMP(mp2); }
USHORT FlagsOf(MPARAM mp2) { return SHORT2FROMMP(mp2); }

// Returns the first of count records chained through preccNextRecord, or null when a number is out
// of range. The records belong to the container but are not rows until they are inserted.
MRESULT Allocate(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const ULONG extra = ULONGFROMMP(mp1);
    const ULONG count = ULONGFROMMP(mp2);
    if (count == 0 || count > kMaxBatch || extra > kMaxRecordBytes) return nullptr;
    const std::size_t header = IsMini(hwnd) ? sizeof(MINIRECORDCORE) : sizeof(RECORDCORE);
    PRECORDCORE head = nullptr;
    PRECORDCORE* link = &head;
    for (ULONG i = 0; i < count; ++i) {
        RecordSlot slot;
        // Counts the header and the caller's bytes, as CellIn checks column offsets against it;
        // record->cb tells the size of the header alone.
        slot.size = header + extra;
        // make_unique clears the bytes, so the attributes and the link of the last record start as
        // zero.
        slot.memory = std::make_unique<std::byte[]>(slot.size);
        auto* record = reinterpret_cast<PRECORDCORE>(slot.memory.get());
        record->cb = static_cast<ULONG>(header);
        *link = record;
        // Both header kinds keep the link at the same place.
        link = &record->preccNextRecord;
        // Moving the slot hands over ownership but leaves the bytes where they are, so record and
        // link still point to the right place.
        data.records.emplace(record, std::move(slot));
    }
    return MRFROMP(head);
}

// The records of a batch in order; empty when any is not this container's, inserted already,
// named twice, or the chain is shorter than the count.
std::vector<PRECORDCORE> InsertableChain(CnrData& data, PRECORDCORE first, ULONG count) {
    std::vector<PRECORDCORE> chain;
    std::unordered_set<PRECORDCORE> seen;
    PRECORDCORE r = first;
    for (ULONG i = 0; i < count; ++i) {
        // Looked up before its link is followed, so a chain that runs into null or a foreign
        // address stops here without being read.
        const RecordSlot* slot = SlotOf(data, r);
        if (!slot || slot->inserted || !seen.insert(r).second) return {};
        chain.push_back(r);
        r = r->preccNextRecord;
    }
    return chain;
}

void LinkAfter(CnrData& data, PRECORDCORE after, PRECORDCORE record) {
    // Appending keeps the table current, so a long run of appends stays linear.
    const bool appending = !data.rowsStale && after == data.last && static_cast<int>(data.rows.size()) == data.count;
    RecordSlot& slot = data.records.at(record);
    slot.inserted = true;
    slot.prev = after;
    // Has to be read before the link of after is changed. Putting B after A in the list A, C: B
    // takes C as its next, then A points on to B and C points back to B. A null after means the
    // front.
    slot.next = after ? data.records.at(after).next : data.first;
    if (slot.prev) data.records.at(slot.prev).next = record; else data.first = record;
    if (slot.next) data.records.at(slot.next).prev = record; else data.last = record;
    ++data.count;
    // In an empty container after and data.last are both null, so the first record counts as an
    // append too.
    if (appending) {
        slot.index = static_cast<int>(data.rows.size());
        data.rows.push_back(record);
    } else {
        data.rowsStale = true;
    }
}

// Takes the record out of the list only. Its slot and memory stay, so it can be inserted again or
// freed.
void Unlink(CnrData& data, PRECORDCORE record) {
    RecordSlot& slot = data.records.at(record);
    if (slot.prev) data.records.at(slot.prev).next = slot.next; else data.first = slot.next;
    if (slot.next) data.records.at(slot.next).prev = slot.prev; else data.last = slot.prev;
    slot.inserted = false;
    slot.prev = slot.next = nullptr;
    --data.count;
    data.rowsStale = true;
}

// Measures first, so that KeepInRange sets its limits after any change in size. A null list stands
// for no particular records, as after a removal or when all are named.
void AfterChange(HWND hwnd, CnrData& data, const std::vector<PRECORDCORE>* measured) {
    MeasureCells(hwnd, data, measured);
    KeepInRange(hwnd, data);
    RedrawView(hwnd);
}

MRESULT Insert(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto* insert = static_cast<const RECORDINSERT*>(PVOIDFROMMP(mp2));
    if (!insert || insert->cb != sizeof(RECORDINSERT) || insert->pRecordParent || insert->cRecordsInsert == 0) {
        return nullptr;
    }
    PRECORDCORE after = nullptr;
    // CMA_FIRST leaves after null, which LinkAfter takes as the front. Anything else has to be a
    // record that is already inserted.
    if (IsOrder(insert->pRecordOrder, CMA_END)) {
        after = data.last;
    } else if (!IsOrder(insert->pRecordOrder, CMA_FIRST)) {
        if (!InsertedSlot(data, insert->pRecordOrder)) return nullptr;
        after = insert->pRecordOrder;
    }
    const std::vector<PRECORDCORE> chain =
        InsertableChain(data, static_cast<PRECORDCORE>(PVOIDFROMMP(mp1)), insert->cRecordsInsert);
    // Nothing has been linked so far, so a bad batch leaves the container as it was.
    if (chain.empty()) return nullptr;
    for (const PRECORDCORE r : chain) {
        // data.cursor tells which record has the cursor, so a flag left over in an incoming record
        // would contradict it.
        r->flRecordAttr &= ~(CRA_CURSORED | CRA_TARGET);
        LinkAfter(data, after, r);
        // Each record follows the one before it, which keeps the order of the batch.
        after = r;
    }
    // Without the flag nothing is measured or repainted here; a later CM_INVALIDATERECORD can do
    // that once for several inserts.
    if (insert->fInvalidateRecord) AfterChange(hwnd, data, &chain);
    return MRFROMLONG(data.count);
}

// The records a removal or invalidation names: all (null array or count 0) or the given ones,
// each inserted and named once; nullopt for bad input.
std::optional<std::vector<PRECORDCORE>> NamedRecords(CnrData& data, MPARAM mp1, USHORT count) {
    const auto* array = static_cast<const PRECORDCORE*>(PVOIDFROMMP(mp1));
    // This returns a copy of the table, so Remove can unlink records while it walks the result.
    if (!array || count == 0) return Rows(data);
    std::vector<PRECORDCORE> named;
    std::unordered_set<PRECORDCORE> seen;
    for (USHORT i = 0; i < count; ++i) {
        if (!InsertedSlot(data, array[i]) || !seen.insert(array[i]).second) return std::nullopt;
        named.push_back(array[i]);
    }
    return named;
}

MRESULT Remove(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto named = NamedRecords(data, mp1, CountOf(mp2));
    if (!named) return MRFROMLONG(-1);
    const USHORT flags = FlagsOf(mp2);
    for (const PRECORDCORE r : *named) {
        // Pointers to the record held in data are dropped while its memory still exists; the erase
        // comes last because it frees that memory. Without CMA_FREE the record stays allocated.
        ForgetRecord(data, r);
        Unlink(data, r);
        r->flRecordAttr &= ~CRA_CURSORED;
        if (flags & CMA_FREE) data.records.erase(r);
    }
    if (flags & CMA_INVALIDATE) AfterChange(hwnd, data, nullptr);
    return MRFROMLONG(data.count);
}

// Checks all the records first and frees in a second pass, so one bad entry means that none is
// freed. Inserted records are refused and have to be removed first.
MRESULT FreeRecords(CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto* array = static_cast<const PRECORDCORE*>(PVOIDFROMMP(mp1));
    const ULONG count = ULONGFROMMP(mp2);
    if (!array || count == 0) return MRFROMLONG(FALSE);
    std::unordered_set<PRECORDCORE> seen;
    for (ULONG i = 0; i < count; ++i) {
        const RecordSlot* slot = SlotOf(data, array[i]);
        if (!slot || slot->inserted || !seen.insert(array[i]).second) return MRFROMLONG(FALSE);
    }
    for (ULONG i = 0; i < count; ++i) data.records.erase(array[i]);
    return MRFROMLONG(TRUE);
}

// Null means that there is no record in that direction, while a bad reference or command gives the
// error value. CMA_FIRST and CMA_LAST ignore the reference.
MRESULT Query(CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto reference = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
    switch (SHORT1FROMMP(mp2)) {
    case CMA_FIRST: return MRFROMP(data.first);
    case CMA_LAST: return MRFROMP(data.last);
    case CMA_NEXT:
    case CMA_PREV: {
        const RecordSlot* slot = InsertedSlot(data, reference);
        if (!slot) return Failed();
        return MRFROMP(SHORT1FROMMP(mp2) == CMA_NEXT ? slot->next : slot->prev);
    }
    default: return Failed();
    }
}

MRESULT QueryEmphasis(CnrData& data, MPARAM mp1, MPARAM mp2) {
    const ULONG mask = SHORT1FROMMP(mp2);
    // A zero mask is refused because the test below would then match any record.
    if (mask == 0 || (mask & ~CRA_EMPHASIS_MASK)) return Failed();
    const auto after = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
    PRECORDCORE r = data.first;
    if (!IsOrder(after, CMA_FIRST)) {
        const RecordSlot* slot = InsertedSlot(data, after);
        if (!slot) return Failed();
        r = slot->next;
    }
    // All bits of the mask must be set, not just one. The search starts behind the reference, so a
    // caller can pass the last hit to find the next.
    for (; r; r = data.records.at(r).next) {
        if ((r->flRecordAttr & mask) == mask) return MRFROMP(r);
    }
    return nullptr;
}

MRESULT SetEmphasis(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
    const ULONG attrs = SHORT2FROMMP(mp2);
    if (!InsertedSlot(data, record) || attrs == 0 || (attrs & ~CRA_EMPHASIS_MASK)) return MRFROMLONG(FALSE);
    ChangeEmphasis(hwnd, data, record, attrs, SHORT1FROMMP(mp2) != 0);
    return MRFROMLONG(TRUE);
}

MRESULT Invalidate(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const auto named = NamedRecords(data, mp1, CountOf(mp2));
    if (!named) return MRFROMLONG(FALSE);
    // Cells are measured again only when the caller says that text changed; otherwise the scroll
    // ranges and the picture are refreshed with the sizes known so far.
    if (FlagsOf(mp2) & CMA_TEXTCHANGED) {
        const bool all = !PVOIDFROMMP(mp1) || CountOf(mp2) == 0;
        AfterChange(hwnd, data, all ? nullptr : &*named);
    } else {
        KeepInRange(hwnd, data);
        RedrawView(hwnd);
    }
    return MRFROMLONG(TRUE);
}

// notice lives on the stack, so the owner can use it only during the call.
bool Notify(HWND hwnd, PRECORDCORE record, ULONG changed) {
    NOTIFYRECORDEMPHASIS notice{hwnd, record, changed};
    return NotifyOwner(hwnd, CN_EMPHASIS, MPFROMP(&notice));
}

}  // namespace

bool IsMini(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & CCS_MINIRECORDCORE; }

// Compares the address without following it, so a pointer to freed memory can be passed in.
RecordSlot* SlotOf(CnrData& data, PRECORDCORE record) {
    const auto it = data.records.find(record);
    return it == data.records.end() ? nullptr : &it->second;
}

RecordSlot* InsertedSlot(CnrData& data, PRECORDCORE record) {
    RecordSlot* slot = SlotOf(data, record);
    return slot && slot->inserted ? slot : nullptr;
}

// Many changes in a row cost one walk of the list, made when the rows are next asked for. The
// reference shows later inserts and removals, so code that makes them while walking needs a copy.
const std::vector<PRECORDCORE>& Rows(CnrData& data) {
    if (data.rowsStale) {
        data.rows.clear();
        data.rows.reserve(static_cast<std::size_t>(data.count));
        for (PRECORDCORE r = data.first; r; r = data.records.at(r).next) {
            data.records.at(r).index = static_cast<int>(data.rows.size());
            data.rows.push_back(r);
        }
        data.rowsStale = false;
    }
    return data.rows;
}

int IndexOf(CnrData& data, PRECORDCORE record) {
    // slot->index is current only after Rows has run, so this call comes before the lookup.
    Rows(data);
    const RecordSlot* slot = InsertedSlot(data, record);
    return slot ? slot->index : -1;
}

PRECORDCORE RowAt(CnrData& data, int index) {
    const auto& rows = Rows(data);
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : nullptr;
}

PSZ* CellOf(CnrData& data, PRECORDCORE record, const FIELDINFO& column) {
    const RecordSlot* slot = SlotOf(data, record);
    return slot ? CellIn(*slot, column) : nullptr;
}

PSZ* CellIn(const RecordSlot& slot, const FIELDINFO& column) {
    // The offset is compared with the size before the subtraction, which could otherwise wrap to a
    // huge number. With 8-byte pointers, offset 104 in a record of 108 bytes leaves 4, too few,
    // and gives null.
    if (column.offStruct % alignof(PSZ) != 0 || column.offStruct > slot.size || slot.size - column.offStruct < sizeof(PSZ)) {
        return nullptr;
    }
    return reinterpret_cast<PSZ*>(slot.memory.get() + column.offStruct);
}

// The owner is told of each change and may remove records or even destroy the window while it is.
// A false result therefore ends the work at once, and data is not touched again.
bool ChangeEmphasis(HWND hwnd, CnrData& data, PRECORDCORE record, ULONG attrs, bool on) {
    if (on && (attrs & CRA_CURSORED) && data.cursor && data.cursor != record) {
        // The old cursor record gives up the flag before the new one gets it, so no two records
        // have it together. The inner call switches off and so goes no deeper.
        if (!ChangeEmphasis(hwnd, data, data.cursor, CRA_CURSORED, false)) return false;
    }
    if (on && (attrs & CRA_SELECTED) && !IsExtendedSel(hwnd) && !IsMultipleSel(hwnd)) {
        // One selected record at most.
        for (PRECORDCORE r = data.first; r; r = data.records.at(r).next) {
            if (r != record && (r->flRecordAttr & CRA_SELECTED)) {
                if (!ChangeEmphasis(hwnd, data, r, CRA_SELECTED, false)) return false;
                // Stops here as no second one is expected, and because r may have been removed by
                // the owner during the call.
                break;
            }
        }
    }
    // The calls above may have led the owner to remove this record, so it is looked up again
    // before it is read.
    if (!InsertedSlot(data, record)) return WinIsWindow(NULLHANDLE, hwnd);
    // Only the bits that really flip: switching on selected and cursored for a record already
    // selected leaves just cursored. If none flips, the owner is not told.
    const ULONG changed = on ? attrs & ~record->flRecordAttr : attrs & record->flRecordAttr;
    if (changed == 0) return true;
    record->flRecordAttr = on ? record->flRecordAttr | changed : record->flRecordAttr & ~changed;
    // The flag and data.cursor change together and before the notice goes out, so the owner finds
    // the new state.
    if (changed & CRA_CURSORED) data.cursor = on ? record : nullptr;
    RedrawRecord(hwnd, data, record);
    return Notify(hwnd, record, changed);
}

// Clears the places in data that may still point to the record; it has to run before the memory is
// freed. An open edit of the record is dropped.
void ForgetRecord(CnrData& data, PRECORDCORE record) {
    if (data.edit.record == record) CloseEdit(data.hwnd, data, EditEnd::Drop);
    if (data.cursor == record) data.cursor = nullptr;
    if (data.anchor == record) data.anchor = nullptr;
    if (data.pointer.editCandidate == record) data.pointer.editCandidate = nullptr;
    if (data.dropTarget == record) data.dropTarget = nullptr;
}

// Failure looks different from message to message: null for allocating and inserting, -1 for
// removing, CMA_ERROR_RECORD for the two queries and FALSE for the others.
MRESULT RecordMessage(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case CM_ALLOCRECORD: return Allocate(hwnd, data, mp1, mp2);
    case CM_FREERECORD: return FreeRecords(data, mp1, mp2);
    case CM_INSERTRECORD: return Insert(hwnd, data, mp1, mp2);
    case CM_REMOVERECORD: return Remove(hwnd, data, mp1, mp2);
    case CM_QUERYRECORD: return Query(data, mp1, mp2);
    case CM_QUERYRECORDEMPHASIS: return QueryEmphasis(data, mp1, mp2);
    case CM_SETRECORDEMPHASIS: return SetEmphasis(hwnd, data, mp1, mp2);
    case CM_INVALIDATERECORD: return Invalidate(hwnd, data, mp1, mp2);
    default: return nullptr;
    }
}

}  // namespace pm::ctl
