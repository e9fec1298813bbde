// The ordinal table. The items of parts still to come (the add queue's flags) join the switch
// as their owners arrive.
#include "entry/exports.h"

#include <array>
#include <cstdint>

#include "controls/toolbar.h"
#include "core/debug_log.h"
#include "core/device_list.h"
#include "core/engine_link.h"
#include "core/player_state.h"
#include "core/window_system.h"
#include "entry/startup.h"
#include "main_window/main_window.h"
#include "playlist/add_progress.h"
#include "playlist/add_queue.h"
#include "playlist/add_worker.h"
#include "playlist/playlist.h"
#include "playlist/playlist_file.h"
#include "playlist/playlist_window_state.h"
#include "settings/settings.h"
#include "settings_window/info_dialog.h"
#include "settings_window/notebook_state.h"
#include "tag_editor/tag_editor.h"
#include "tags/genres.h"
#include "tags/mpeg_frame.h"

namespace {

// Three words the table holds for the host; the front end does not use them.
std::array<std::uint32_t, 3> ReservedWords{};

// The library's load-time initialisation: nothing happens before the entry runs.
void LibraryInit() {}

template <typename Function>
void* RoutineAddress(Function* routine) {
    // A function pointer does not convert to void* implicitly, so the cast is spelled out; the
    // caller has to cast back to the signature noted beside the ordinal before calling.
    return reinterpret_cast<void*>(routine);
}

void* DataAddress(const void* item) {
    // Drops const so that one return type serves data and routines alike. The bitrate and sample
    // rate tables are const objects, so they may only be read through the result.
    return const_cast<void*>(item);
}

}  // namespace

// Most cases give the address of a variable, not its value, so an address fetched once keeps
// showing later changes. For an item held by a unique_ptr the address is that of the unique_ptr
// itself, which takes one more step to the object and may be null.
extern "C" void* ZephtunOrdinal(std::int32_t ordinal) {
    switch (ordinal) {
    case OrdLibraryInit: return RoutineAddress(LibraryInit);
    case OrdDebugLog: return DataAddress(&DebugLog);
    case OrdDeviceCount: return DataAddress(&DeviceCount);
    case OrdOpenEmpty: return DataAddress(&OpenEmpty);
    case OrdReserved1: return DataAddress(&ReservedWords[0]);
    case OrdBitrateTable: return DataAddress(&BitrateTable);
    case OrdPlaylistFileName: return DataAddress(&PlaylistFileName);
    case OrdFrameFlags: return DataAddress(&FrameFlags);
    case OrdPendingStart: return DataAddress(&PendingStart);
    case OrdRowCount: return DataAddress(&RowCount);
    case OrdLogFromEngine: return RoutineAddress(LogFromEngine);
    case OrdFilePointer: return DataAddress(&FilePointer);
    case OrdRememberSongDir: return DataAddress(&RememberSongDir);
    // The slot in Engine, not the function: it holds what _INITQELGUI stored there, so the caller
    // reads the pointer out before calling.
    case OrdAcquireArguments: return DataAddress(&Engine.AcquireArguments);
    case OrdWorkerThreadId: return DataAddress(&WorkerThreadId);
    // HeadLink already yields the address of the link, so no & is taken here.
    case OrdAddQueue: return DataAddress(AddQueue.HeadLink());
    case OrdReserved2: return DataAddress(&ReservedWords[1]);
    case OrdSortDescending: return DataAddress(&SortDescending);
    case OrdDeviceNames: return DataAddress(&DeviceNames);
    case OrdReleaseArguments: return DataAddress(&Engine.ReleaseArguments);
    case OrdQelMsg: return DataAddress(&Engine.QelMsg);
    case OrdRememberListDir: return DataAddress(&RememberListDir);
    case OrdInfoDialog: return DataAddress(&InfoDialogWindow);
    case OrdPlaylistModified: return DataAddress(&PlaylistModified);
    case OrdPlayOrder: return DataAddress(&PlayOrder);
    case OrdSettings: return DataAddress(&TheSettings);
    case OrdSampleRateTable: return DataAddress(&SampleRateTable);
    case OrdPlaylist: return DataAddress(&Playlist);
    case OrdAddQueueEvent: return DataAddress(&AddQueueEvent);
    case OrdGenreTable: return DataAddress(&GenreTable);
    case OrdFrontEndMain: return RoutineAddress(FrontEndMain);
    // The pointer inside is null until FrontEndMain creates the record, and again once shutdown
    // has dropped it, so it needs a test before use.
    case OrdPlayerState: return DataAddress(&ThePlayerState);
    // StripFontName is itself a pointer, so the result points to a char pointer, not to the text.
    case OrdStripFontName: return DataAddress(&StripFontName);
    case OrdNotebook: return DataAddress(&TheNotebook);
    case OrdTagEditor: return DataAddress(&TheTagEditor);
    case OrdPlaylistWindow: return DataAddress(&ThePlaylistWindow);
    case OrdAnchorBlock: return DataAddress(&AnchorBlock);
    case OrdReserved3: return DataAddress(&ReservedWords[2]);
    case OrdToolBarWndProc: return RoutineAddress(ToolBarWndProc);
    default: return nullptr;
    }
}
