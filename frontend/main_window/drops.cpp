/*
 * Takes dropped files in two steps: the drop posts a list to the window, and the handler of that
 * message passes it to HandOverFiles after the drop has returned.
 */
#include "main_window/drops.h"

#include <memory>

#include "core/private_messages.h"
#include "main_window/arguments.h"
#include "playlist/add_progress.h"
#include "playlist/dropped_files.h"

namespace {

constexpr ULONG kNameBufferSize = 1024;

}  // namespace

MRESULT OnMainDragOver() {
    return RowsWaiting ? MRFROM2SHORT(DOR_NODROP, 0) : MRFROM2SHORT(DOR_DROP, DO_UNKNOWN);
}

void OnMainDrop(HWND window, MPARAM dragInfo) {
    FileList files = DroppedFiles(static_cast<PDRAGINFO>(PVOIDFROMMP(dragInfo)), kNameBufferSize);
    auto list = files.empty() ? nullptr : std::make_unique<FileList>(std::move(files));
    // Ownership travels with the message; an empty drop posts null.
    WinPostMsg(window, MWM_ADDFILES, MPFROMP(list.release()), nullptr);
}

void OnAddFiles(MPARAM files) {
    const std::unique_ptr<FileList> list(static_cast<FileList*>(PVOIDFROMMP(files)));
    if (list) HandOverFiles(std::move(*list));
}
