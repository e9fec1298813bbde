/*
 * Reaches the playlist through window messages. The container is asked for neighbours and redraws
 * by record, and the tag is written by a command to the client window, which finds its row in
 * ContextRow. A row's address doubles as its record address, so the casts in both directions must
 * agree.
 */
#include "tag_editor/editor_rows.h"

#include <utility>

#include "host/resource_ids.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "pm/menu.h"

namespace {

PRECORDCORE AsRecord(const PlaylistRow* row) {
    return reinterpret_cast<PRECORDCORE>(const_cast<PlaylistRow*>(row));
}

}  // namespace

PlaylistRow* NeighbourRow(const PlaylistRow* row, bool next) {
    const HWND container = ThePlaylistWindow.PlaylistContainer;
    if (row == nullptr || container == NULLHANDLE) return nullptr;
    const auto found = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        container, CM_QUERYRECORD, MPFROMP(AsRecord(row)),
        MPFROM2SHORT(static_cast<USHORT>(next ? CMA_NEXT : CMA_PREV), static_cast<USHORT>(CMA_ITEMORDER)))));
    // CMA_ERROR_RECORD is an error value and no address, so it must be sorted out before the cast.
    if (found == nullptr || found == CMA_ERROR_RECORD) return nullptr;
    return static_cast<PlaylistRow*>(reinterpret_cast<MINIRECORDCORE*>(found));
}

void RedrawRow(PlaylistRow* row) {
    PRECORDCORE records[] = {AsRecord(row)};
    WinSendMsg(ThePlaylistWindow.PlaylistContainer, CM_INVALIDATERECORD, MPFROMP(records),
               MPFROM2SHORT(1, static_cast<USHORT>(CMA_TEXTCHANGED)));
}

void WriteRowTag(PlaylistRow* row) {
    PlaylistWindow& list = ThePlaylistWindow;
    if (list.PlaylistClient == NULLHANDLE) return;
    PlaylistRow* const before = std::exchange(list.ContextRow, row);
    // Sent, not posted: the command is finished when the call returns, so ContextRow can be
    // restored right after it.
    WinSendMsg(list.PlaylistClient, WM_COMMAND, MPFROMSHORT(CMD_LIST_WRITE_TAG), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    list.ContextRow = before;
}
