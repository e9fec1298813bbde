// The ordinal table. The items of parts still to come (the playlist window's record and its
// add-queue flags, the dialogs' records) join the switch as their owners arrive.
#include "controls/toolbar.h"
#include "core/add_queue.h"
#include "core/debug_log.h"
#include "core/exports.h"
#include "core/module_state.h"
#include "core/player_state.h"
#include "core/startup.h"
#include "playlist/playlist.h"
#include "settings/settings.h"
#include "tags/genres.h"
#include "tags/mpeg_frame.h"

namespace {

// The library's load-time initialisation: nothing happens before the entry runs.
void LibraryInit() {}

// A function pointer does not convert to void* by itself, so routines need this explicit cast. The
// template deduces the signature, which lets one helper serve them all.
template <typename Function>
void* RoutineAddress(Function* routine) {
    return reinterpret_cast<void*>(routine);
}

// Taking a const pointer lets constant and writable items share this helper. The cast changes only
// the pointer's type; an item defined const must still not be written through it.
void* DataAddress(const void* item) {
    return const_cast<void*>(item);
}

}  // namespace

// Data entries yield the address of the variable, not its value, so a caller that keeps the
// address sees later changes.
extern "C" void* ZephtunOrdinal(std::int32_t ordinal) {
    switch (ordinal) {
    case OrdLibraryInit: return RoutineAddress(LibraryInit);
    case OrdDebugLog: return DataAddress(&DebugLog);
    case OrdDeviceCount: return DataAddress(&DeviceCount);
    case OrdReserved1: return DataAddress(&ReservedWords[0]);
    case OrdBitrateTable: return DataAddress(&BitrateTable);
    case OrdPlaylistFileName: return DataAddress(&PlaylistFileName);
    case OrdFrameFlags: return DataAddress(&FrameFlags);
    case OrdLogFromEngine: return RoutineAddress(LogFromEngine);
    case OrdFilePointer: return DataAddress(&FilePointer);
    case OrdAcquireArguments: return DataAddress(&Engine.AcquireArguments);
    case OrdWorkerThreadId: return DataAddress(&WorkerThreadId);
    case OrdAddQueue: return DataAddress(AddQueue.HeadLink());
    case OrdReserved2: return DataAddress(&ReservedWords[1]);
    case OrdDeviceNames: return DataAddress(&DeviceNames);
    case OrdReleaseArguments: return DataAddress(&Engine.ReleaseArguments);
    // This is where the function pointer is stored, not the function: a caller reads the pointer
    // from here first, then calls through it.
    case OrdQelMsg: return DataAddress(&Engine.QelMsg);
    case OrdPlaylistModified: return DataAddress(&PlaylistModified);
    case OrdPlayOrder: return DataAddress(&PlayOrder);
    case OrdSettings: return DataAddress(&TheSettings);
    case OrdSampleRateTable: return DataAddress(&SampleRateTable);
    case OrdPlaylist: return DataAddress(&Playlist);
    case OrdAddQueueEvent: return DataAddress(&AddQueueEvent);
    case OrdGenreTable: return DataAddress(&GenreTable);
    case OrdFrontEndMain: return RoutineAddress(FrontEndMain);
    // The address of ThePlayerState itself, one step away from the record it points to.
    case OrdPlayerState: return DataAddress(&ThePlayerState);
    case OrdStripFontName: return DataAddress(&StripFontName);
    case OrdAnchorBlock: return DataAddress(&AnchorBlock);
    case OrdReserved3: return DataAddress(&ReservedWords[2]);
    case OrdToolBarWndProc: return RoutineAddress(ToolBarWndProc);
    // An unknown ordinal gives null, so the result needs a test before use.
    default: return nullptr;
    }
}
