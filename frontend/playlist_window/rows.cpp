/*
 * Wraps the container's messages, so that other code can walk, insert and remove rows by
 * PlaylistRow pointers. Rows are container records: AllocateRows obtains them, the caller fills
 * them, and an insert function puts them into the list. Inserting does not repaint, so a caller
 * that changes a visible list finishes with InvalidateRows or a removal that invalidates.
 */
#include "playlist_window/rows.h"

#include <mutex>

#include "playlist/playlist.h"
#include "playlist/playlist_window_state.h"

namespace {

HWND Container() {
    return ThePlaylistWindow.PlaylistContainer;
}

// The container answers CMA_ERROR_RECORD for a record it does not hold: no row either.
PlaylistRow* RowFromAnswer(MRESULT answer) {
    const auto record = static_cast<PRECORDCORE>(PVOIDFROMMR(answer));
    return record == CMA_ERROR_RECORD ? nullptr : reinterpret_cast<PlaylistRow*>(record);
}

// The first and last row are asked for with a null reference; next and previous are relative to
// the record given.
PlaylistRow* QueryRow(const void* reference, ULONG which) {
    return RowFromAnswer(
        WinSendMsg(Container(), CM_QUERYRECORD, MPFROMP(reference), MPFROM2SHORT(which, CMA_ITEMORDER)));
}

// The search starts behind the record given, or at the top when CMA_FIRST is passed in its place.
PlaylistRow* QuerySelected(const void* after) {
    return RowFromAnswer(WinSendMsg(Container(), CM_QUERYRECORDEMPHASIS, MPFROMP(after), MPFROMSHORT(CRA_SELECTED)));
}

void InsertRowAt(PlaylistRow* row, PRECORDCORE order) {
    RECORDINSERT insert;
    insert.pRecordOrder = order;
    insert.fInvalidateRecord = FALSE;
    insert.zOrder = CMA_TOP;
    insert.cRecordsInsert = 1;
    WinSendMsg(Container(), CM_INSERTRECORD, MPFROMP(row), MPFROMP(&insert));
}

}  // namespace

PlaylistRow* FirstRow() {
    return QueryRow(nullptr, CMA_FIRST);
}

PlaylistRow* NextRow(const PlaylistRow* row) {
    return QueryRow(row, CMA_NEXT);
}

PlaylistRow* PreviousRow(const PlaylistRow* row) {
    return QueryRow(row, CMA_PREV);
}

PlaylistRow* LastRow() {
    return QueryRow(nullptr, CMA_LAST);
}

PlaylistRow* FirstSelectedRow() {
    return QuerySelected(reinterpret_cast<const void*>(CMA_FIRST));
}

PlaylistRow* NextSelectedRow(const PlaylistRow* row) {
    return QuerySelected(row);
}

// Collected up front, so a caller such as MoveSelection can replace rows while going through them;
// a walk from a removed row could not go on.
std::vector<PlaylistRow*> SelectedRows() {
    std::vector<PlaylistRow*> rows;
    for (PlaylistRow* row = FirstSelectedRow(); row; row = NextSelectedRow(row)) rows.push_back(row);
    return rows;
}

bool InSelectionOfSeveral(const PlaylistRow* row) {
    if (!row || !(row->flRecordAttr & CRA_SELECTED)) return false;
    const PlaylistRow* first = FirstSelectedRow();
    // Finding a second selected row is enough; the rest of the selection is not walked.
    return first && NextSelectedRow(first);
}

PlaylistRow* AllocateRows(ULONG count) {
    // An empty snapshot comes through here with a count of 0 and simply yields no rows.
    if (count == 0) return nullptr;
    const auto first = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(Container(), CM_ALLOCRECORD, MPFROMLONG(kRowExtraBytes), MPFROMLONG(count))));
    return first ? MakeRows(first, count) : nullptr;
}


void InsertRowAfter(PlaylistRow* row, PlaylistRow* after) {
    InsertRowAt(row, after ? reinterpret_cast<PRECORDCORE>(after) : reinterpret_cast<PRECORDCORE>(CMA_END));
}

void InsertRowFirst(PlaylistRow* row) {
    InsertRowAt(row, reinterpret_cast<PRECORDCORE>(CMA_FIRST));
}

void RemoveRow(PlaylistRow* row, bool invalidate) {
    // The texts go first: CMA_FREE releases the record itself, and row must not be used after the
    // message.
    FreeRowTexts(*row);
    PRECORDCORE records[] = {reinterpret_cast<PRECORDCORE>(row)};
    WinSendMsg(Container(), CM_REMOVERECORD, MPFROMP(records),
               MPFROM2SHORT(1, CMA_FREE | (invalidate ? CMA_INVALIDATE : 0)));
}

void InvalidateRows(bool textsChanged) {
    // A null array with a count of 0 addresses every record.
    WinSendMsg(Container(), CM_INVALIDATERECORD, nullptr, MPFROM2SHORT(0, textsChanged ? CMA_TEXTCHANGED : 0));
}

void InsertSnapshotRows() {
    // The worker may update entries meanwhile: the names and information are copied under
    // the lock, the rows filled afterwards.
    std::vector<SongEntry> entries;
    {
        std::lock_guard lock(PlaylistLock);
        for (const std::unique_ptr<SongEntry>& entry : Playlist) {
            // The first empty slot ends the list; songs fill the slots from the front.
            if (!entry) break;
            SongEntry& copy = entries.emplace_back();
            copy.FileName = HeapText::Copy(entry->FileName.View());
            CopySongInfo(entry->Info.get(), copy.Info);
        }
    }
    PlaylistRow* row = AllocateRows(static_cast<ULONG>(entries.size()));
    for (const SongEntry& entry : entries) {
        if (!row) break;
        // Read before the row is inserted, as the container may relink the record from then on.
        PlaylistRow* const next = static_cast<PlaylistRow*>(row->preccNextRecord);
        FillRow(*row, entry.Info.get(), entry.FileName);
        InsertRowAfter(row, nullptr);
        row = next;
    }
}
