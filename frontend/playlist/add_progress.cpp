/*
 * Keeps the state that lasts from the first queued row to the worker's last message: TakeSongInfo
 * and TakeFoundNames use up the one-time requests, and FinishAdding or AbandonAdding clears what
 * is left.
 */
#include "playlist/add_progress.h"

#include "host/resource_ids.h"
#include "core/directories.h"
#include "playlist/add_queue.h"
#include "playlist/add_worker.h"
#include "playlist/playlist_row.h"
#include "settings/settings.h"

USHORT TakeSongInfo(PlaylistRow& row, std::unique_ptr<SongInfo> info) {
    SetRowInfo(row, std::move(info));
    if (RememberSongDir) {
        TheSettings->SongDirectory = DirectoryOf(row.Path);
        RememberSongDir = false;
    }
    const std::int16_t pending = PendingStart;
    // Cleared before the command is returned, so a second song's call returns 0.
    PendingStart = NothingPending;
    switch (pending) {
    case PlayListWhenFilled: return CMD_LIST_PLAY_LIST;
    case RebuildListWhenFilled: return CMD_LIST_REBUILD;
    default: return 0;
    }
}

void TakeFoundNames(const FoundNames& found) {
    if (RememberListDir && !found.PlaylistFile.IsNull()) {
        TheSettings->PlaylistDirectory = DirectoryOf(found.PlaylistFile);
        RememberListDir = false;
    }
}

namespace {

void NothingWaits() {
    RowsWaiting = false;
    PendingStart = NothingPending;
    RememberSongDir = false;
    RememberListDir = false;
}

}  // namespace

void AbandonAdding() {
    if (!RowsWaiting) return;
    AddQueue.RemoveAllButHead();
    NothingWaits();
    ReleaseAddWorker();
}

bool FinishAdding(std::uint32_t requestsRemoved) {
    // With 3 requests appended and 3 removed, adding ends; had a fourth been appended meanwhile, 3
    // differs from 4 and the state stays.
    if (!RowsWaiting || requestsRemoved != AddQueue.Appended()) return false;
    NothingWaits();
    return true;
}
