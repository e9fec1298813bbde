#include "playlist_window/add_messages.h"

#include <memory>

#include "core/error_box.h"
#include "playlist/add_progress.h"
#include "playlist/add_worker.h"
#include "playlist/playlist.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/insert_files.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"
#include "pm/container.h"

void OnInsertList(MPARAM found) {
    std::unique_ptr<FoundNames> names(static_cast<FoundNames*>(PVOIDFROMMP(found)));
    // The worker waits meanwhile, so nothing changes behind the message boxes.
    for (const HeapText& problem : names->Problems) ShowError(problem);
    TakeFoundNames(*names);
    InsertFiles(nullptr, std::move(names->Names));
    ReleaseAddWorker();
}

void OnRemoveRow(MPARAM rowParameter) {
    PlaylistWindow& window = ThePlaylistWindow;
    auto* row = static_cast<PlaylistRow*>(PVOIDFROMMP(rowParameter));
    if (window.ContextRow == row) window.ContextRow = nullptr;
    if (window.DragRow == row) window.DragRow = nullptr;
    RemoveRow(row, true);
    ReleaseAddWorker();
}

void OnSongInfo(HWND client, MPARAM rowParameter, MPARAM info) {
    std::unique_ptr<SongInfo> taken(static_cast<SongInfo*>(PVOIDFROMMP(info)));
    auto* row = static_cast<PlaylistRow*>(PVOIDFROMMP(rowParameter));
    const USHORT command = TakeSongInfo(*row, std::move(taken));
    // The played list's entries of the file take it here, after the row: a list played from
    // the rows before this one was filled has the file without its information.
    ApplySongInfo(row->Path, row->Info.get());
    // Only this row's cells are measured again; the paint comes with the next loop turn.
    PRECORDCORE records[] = {reinterpret_cast<PRECORDCORE>(row)};
    WinSendMsg(ThePlaylistWindow.PlaylistContainer, CM_INVALIDATERECORD, MPFROMP(records),
               MPFROM2SHORT(1, CMA_TEXTCHANGED));
    if (command != 0) WinSendMsg(client, WM_COMMAND, MPFROMSHORT(command), nullptr);
}

void OnAddDone(MPARAM requestsRemoved) {
    if (FinishAdding(ULONGFROMMP(requestsRemoved))) ToggleTagColumns();
}
