/*
 * Builds an invisible window with a container child, fills the container with one row per song
 * file and points ThePlaylistWindow at both, so that code working through that global finds the
 * rows. WM_COMMAND messages to the window act on ThePlaylistWindow.ContextRow, which the caller
 * sets beforehand: one opens the editor on that row, the other writes its tag. The destructor
 * removes the remaining rows and resets the global, so two lists must not overlap in time.
 */
#include "stand_in_list.h"

#include <atomic>
#include <memory>

#include "core/private_messages.h"
#include "core/song_info.h"
#include "host/resource_ids.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "tag_editor/tag_editor.h"
#include "tags/read_song_info.h"
#include "tags/write_tag.h"

namespace {

constexpr PCSZ kListClass = "TagEditorStandInList";

std::atomic<int> WriteCommandCount{0};

// The playlist window's write-tag command: the context row's tag into its file when its texts
// changed, then the checksum taken anew.
void WriteContextRowTag() {
    // Counted before the checks, so a command that finds no context row or unchanged texts counts
    // too.
    ++WriteCommandCount;
    PlaylistRow* const row = ThePlaylistWindow.ContextRow;
    if (row == nullptr || !RowTagsModified(*row)) return;
    // A failed write keeps the old checksum, so the row is not marked as saved.
    if (WriteTag(row->Info, row->Path, row->Title, row->Artist, row->Album, row->Year, row->Comment, row->GenreNumber))
        row->Checksum = TagChecksum(*row);
}

MRESULT ListWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    if (message != WM_COMMAND) return WinDefWindowProc(window, message, mp1, mp2);
    switch (SHORT1FROMMP(mp1)) {
    case CMD_LIST_TAG_EDITOR: OpenTagEditor(ThePlaylistWindow.ContextRow); break;
    case CMD_LIST_WRITE_TAG: WriteContextRowTag(); break;
    default: break;
    }
    return nullptr;
}

// The texts go first: CMA_FREE releases the record's own memory, and the row pointer dangles
// afterwards.
void RemoveFromContainer(PlaylistRow* row) {
    FreeRowTexts(*row);
    PRECORDCORE records[] = {reinterpret_cast<PRECORDCORE>(row)};
    WinSendMsg(ThePlaylistWindow.PlaylistContainer, CM_REMOVERECORD, MPFROMP(records), MPFROM2SHORT(1, CMA_FREE));
}

}  // namespace

bool StandInList::Register(HAB anchor) { return WinRegisterClass(anchor, kListClass, ListWindowProc, 0, 0); }

StandInList::StandInList(const std::vector<std::string>& songs) {
    window_ = WinCreateWindow(HWND_DESKTOP, kListClass, "", 0, 0, 0, 400, 200, NULLHANDLE, HWND_BOTTOM, 0, nullptr,
                              nullptr);
    const HWND container = WinCreateWindow(window_, WC_CONTAINER, "", WS_VISIBLE | CCS_EXTENDSEL | CCS_MINIRECORDCORE,
                                           0, 0, 400, 200, window_, HWND_TOP, kPlaylistContainerId, nullptr, nullptr);
    ThePlaylistWindow.PlaylistFrame = window_;
    ThePlaylistWindow.PlaylistClient = window_;
    ThePlaylistWindow.PlaylistContainer = container;
    const auto count = static_cast<ULONG>(songs.size());
    auto* const first = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(kRowExtraBytes), MPFROMLONG(count))));
    PlaylistRow* row = MakeRows(first, count);
    for (const std::string& song : songs) {
        // The link to the next allocated record is read before this one is handed to the
        // container.
        PlaylistRow* const next = static_cast<PlaylistRow*>(row->preccNextRecord);
        auto info = std::make_unique<SongInfo>();
        // An unreadable song still gets its row, with a null info instead of a partly filled one.
        FillRow(*row, ReadSongInfo(HeapText::Copy(song), *info, true) ? info.get() : nullptr, song);
        RECORDINSERT where;
        where.pRecordOrder = reinterpret_cast<PRECORDCORE>(CMA_END);
        where.cRecordsInsert = 1;
        WinSendMsg(container, CM_INSERTRECORD, MPFROMP(row), MPFROMP(&where));
        rows_.push_back(row);
        row = next;
    }
}

StandInList::~StandInList() {
    for (PlaylistRow* row : rows_) {
        if (row != nullptr) RemoveFromContainer(row);
    }
    WinDestroyWindow(window_);
    ThePlaylistWindow = PlaylistWindow{};
}

void StandInList::Remove(std::size_t index) {
    RemoveFromContainer(rows_.at(index));
    // The slot stays as null, so later indexes do not shift and the destructor skips it.
    rows_.at(index) = nullptr;
    if (TheTagEditor.EditorWindow != NULLHANDLE) WinSendMsg(TheTagEditor.EditorWindow, TEM_NEIGHBOURS, nullptr, nullptr);
}

int StandInList::WriteCommands() { return WriteCommandCount; }
