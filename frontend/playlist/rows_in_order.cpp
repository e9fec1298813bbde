/*
 * Walks the container's records by item order and hands back pointers to the rows themselves, not
 * copies.
 */
#include "playlist/rows_in_order.h"

#include "playlist/playlist_row.h"
#include "pm/container.h"

std::vector<PlaylistRow*> RowsInItemOrder(HWND container) {
    std::vector<PlaylistRow*> rows;
    auto* record = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    // Null is the end or an empty container, CMA_ERROR_RECORD a failed query.
    while (record != nullptr && record != CMA_ERROR_RECORD) {
        rows.push_back(static_cast<PlaylistRow*>(reinterpret_cast<MINIRECORDCORE*>(record)));
        record = static_cast<PRECORDCORE>(
            PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return rows;
}
