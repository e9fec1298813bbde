/*
 * Starts drags of a row and receives drops on the list. DragRowOut offers the row's file to any
 * target and keeps the row in DragRow for the length of the drag. DropOnRows looks at DragRow to
 * tell a move within the list from files brought from elsewhere.
 */
#include "playlist_window/row_drag.h"

#include "core/directories.h"
#include "core/window_system.h"
#include "playlist/dropped_files.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/insert_files.h"
#include "playlist_window/moves.h"

namespace {

constexpr ULONG kNameBufferSize = 1023;
constexpr SHORT kImageOffset = 8;

}  // namespace

void DragRowOut(const CNRDRAGINIT& start) {
    PlaylistWindow& window = ThePlaylistWindow;
    auto* row = reinterpret_cast<PlaylistRow*>(start.pRecord);
    if (!row) return;
    const PDRAGINFO info = DrgAllocDraginfo(1);
    if (!info) return;
    DRAGITEM item;
    item.hwndItem = window.PlaylistClient;
    item.ulItemID = 1;
    item.hstrType = DrgAddStrHandle("Binary Data");
    item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    item.hstrContainerName = DrgAddStrHandle(DirectoryOf(row->Path).CStr());
    item.hstrSourceName = DrgAddStrHandle(FileNameOf(row->Path).Data());
    DRAGIMAGE image;
    image.cptl = 0;
    image.hImage = FilePointer;
    image.fl = DRG_ICON;
    image.cxOffset = kImageOffset;
    image.cyOffset = kImageOffset;
    // Set around DrgDrag alone; a value left behind would make a later drop of foreign files look
    // like a move.
    window.DragRow = row;
    if (DrgSetDragitem(info, &item, sizeof item, 0))
        DrgDrag(window.PlaylistClient, info, &image, 1, VK_ENDDRAG, nullptr);
    window.DragRow = nullptr;
    DrgFreeDraginfo(info);
}

MRESULT RowDragOver() {
    return MRFROM2SHORT(DOR_DROP, DO_LINK);
}

void DropOnRows(const CNRDRAGINFO& drop) {
    PlaylistWindow& window = ThePlaylistWindow;
    auto* target = reinterpret_cast<PlaylistRow*>(drop.pRecord);
    if (PlaylistRow* const dragged = window.DragRow) {
        // The count is 0 when the dragged row is not selected, and 1 when it is the sole selected
        // row; both move just that row.
        if (SelectionCountWith(dragged) > 1) {
            MoveSelection(dragged, target);
        } else {
            MoveRow(dragged, target, true);
        }
        // The drop's DRAGINFO is accessed first, then released.
        if (DrgAccessDraginfo(drop.pDragInfo)) DrgFreeDraginfo(drop.pDragInfo);
        return;
    }
    FileList files = DroppedFiles(drop.pDragInfo, kNameBufferSize);
    if (!files.empty()) InsertFiles(target, std::move(files));
}
