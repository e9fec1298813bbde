#include "playlist/add_worker.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "core/directories.h"
#include "core/error_box.h"
#include "core/private_messages.h"
#include "core/threads.h"
#include "playlist/add_queue.h"
#include "playlist/identify_file.h"
#include "playlist/playlist.h"
#include "playlist/playlist_file_format.h"
#include "playlist/playlist_row.h"
#include "playlist/scan_folder.h"

namespace {

constexpr ULONG kWorkerStackSize = 16384;
// The window refreshes its title after every ten requests, but no more often than this: a
// refresh walks every row, and thousands of songs are read in a fraction of a second.
constexpr int kRequestsPerRepaint = 10;
constexpr auto kLeastRepaintInterval = std::chrono::milliseconds(100);

// Posts a change of the rows to the window and waits until the window has made it. False when
// the window is gone, and nothing was posted. Without the event the message is sent instead,
// which waits for the window just the same.
bool AskWindowAndWait(HWND window, ULONG message, MPARAM mp1) {
    if (AddQueueEvent.Event == NULLHANDLE) {
        if (!WinIsWindow(NULLHANDLE, window)) return false;
        WinSendMsg(window, message, mp1, nullptr);
        return true;
    }
    ULONG posts = 0;
    DosResetEventSem(AddQueueEvent.Event, &posts);
    if (!WinPostMsg(window, message, mp1, nullptr)) return false;
    DosWaitEventSem(AddQueueEvent.Event, SEM_INDEFINITE_WAIT);
    return true;
}

void RemoveRow(const AddRequest& request) {
    AskWindowAndWait(request.Window, PLM_REMOVEROW, MPFROMP(request.Row));
}

void InsertFound(const AddRequest& request, std::unique_ptr<FoundNames> found) {
    if (AskWindowAndWait(request.Window, PLM_INSERTLIST, MPFROMP(found.get()))) found.release();
}

std::unique_ptr<FoundNames> NamesInPlaylist(const HeapText& name) {
    PlaylistReading reading = ReadPlaylistFile(name);
    auto found = std::make_unique<FoundNames>();
    found->Names = std::move(reading.Names);
    found->Problems = std::move(reading.Problems);
    found->PlaylistFile = HeapText::Copy(name.View());
    return found;
}

void ProcessRequest(const AddRequest& request) {
    const HeapText& name = request.FileName;
    // A name with a mask stands for a folder; it is no song, so nothing is read from it.
    const bool masked = name.View().find('*') != std::string_view::npos;
    IdentifiedFile identified = masked ? IdentifiedFile{FileFolder, nullptr} : IdentifyFile(name, true);
    if (identified.Kind == FileSong) {
        // The window gives the played list the information once the row has it; without a
        // window to take it, the played list gets it here.
        SongInfo* const info = identified.Info.get();
        if (WinPostMsg(request.Window, PLM_SONGINFO, MPFROMP(request.Row), MPFROMP(info))) {
            identified.Info.release();
        } else {
            ApplySongInfo(name, info);
        }
        return;
    }
    ApplySongInfo(name, nullptr);
    // The row of anything but a song goes, also the one of a playlist file or a folder: their
    // names are appended at the end of the list instead.
    RemoveRow(request);
    if (identified.Kind == FilePlaylist) {
        InsertFound(request, NamesInPlaylist(name));
    } else if (identified.Kind == FileFolder) {
        auto found = std::make_unique<FoundNames>();
        found->Names = NamesInFolder(name);
        InsertFound(request, std::move(found));
    }
}

}  // namespace

void CreateAddQueueEvent() {
    if (AddQueueEvent.Event != NULLHANDLE) return;
    AddQueueEvent.Name = HeapText::Copy(kAddQueueEventName);
    if (DosCreateEventSem(AddQueueEvent.Name.CStr(), &AddQueueEvent.Event, DC_SEM_SHARED, FALSE) != NO_ERROR) {
        AddQueueEvent.Event = NULLHANDLE;
        ShowError("DosCreateEventSem error");
    }
}

void StartAddWorker() {
    if (WorkerThreadId == 0) WorkerThreadId = StartThread(AddWorker, kWorkerStackSize, 0);
}

void ReleaseAddWorker() {
    if (AddQueueEvent.Event != NULLHANDLE) DosPostEventSem(AddQueueEvent.Event);
}

FileList NamesInFolder(TextRef name) {
    const bool masked = name.View().find('*') != std::string_view::npos;
    const HeapText folder = masked ? DirectoryOf(name) : HeapText::Copy(name.View());
    const ShortText mask = masked ? FileNameOf(name) : ShortText("*");
    ScanNode scan;
    ScanFolder(folder, mask, true, scan);
    FileList names;
    FlattenScan(scan, names);
    return names;
}

void AddWorker(std::uintptr_t /*parameter*/) {
    int sinceRepaint = 0;
    auto lastRepaint = std::chrono::steady_clock::now();
    for (;;) {
        const AddRequest& request = AddQueue.WaitForHead();
        ProcessRequest(request);
        const HWND window = request.Window;
        const auto now = std::chrono::steady_clock::now();
        if (++sinceRepaint >= kRequestsPerRepaint && now - lastRepaint >= kLeastRepaintInterval) {
            WinPostMsg(window, PLM_REFRESHTITLE, nullptr, nullptr);
            sinceRepaint = 0;
            lastRepaint = now;
        }
        if (const std::optional<std::uint32_t> removed = AddQueue.RemoveHead()) {
            if (sinceRepaint != 0) WinPostMsg(window, PLM_REFRESHTITLE, nullptr, nullptr);
            WinPostMsg(window, PLM_ADDDONE, MPFROMLONG(*removed), nullptr);
            sinceRepaint = 0;
        }
    }
}
