// What the library exports: its two entries by name, and the ordinal table as one function
// that hands out the address of item n (3..41), null for numbers without an item.
#pragma once

#include <cstdint>

#include "host/entry.h"

#define ZEPHTUN_EXPORT __attribute__((visibility("default")))

extern "C" {
ZEPHTUN_EXPORT std::uint32_t _INITQELGUI(std::uint32_t reserved, QelMsgFunction engineMessage,
                                         AcquireArgumentsFunction acquire, ReleaseArgumentsFunction release);
ZEPHTUN_EXPORT void _DEBUG_WINDOW(const char* text);
ZEPHTUN_EXPORT void* ZephtunOrdinal(std::int32_t ordinal);
}

// The items of the ordinal table: data items are addresses of the variables, routines the
// routines themselves.
enum ExportOrdinal : std::int32_t {
    OrdLibraryInit = 3,       // void()
    OrdDebugLog = 4,          // std::atomic<bool>, one byte
    OrdDeviceCount = 5,       // std::int32_t
    OrdOpenEmpty = 6,         // bool
    OrdReserved1 = 7,         // std::uint32_t, not used by the front end
    OrdBitrateTable = 8,      // const std::int16_t[3][3][15]
    OrdPlaylistFileName = 9,  // HeapText
    OrdFrameFlags = 10,       // ULONG
    OrdPendingStart = 11,     // std::int16_t
    OrdRowCount = 12,         // std::int32_t
    OrdLogFromEngine = 13,    // void(std::int32_t level, const char* text)
    OrdFilePointer = 14,      // HPOINTER
    OrdRememberSongDir = 15,  // bool
    OrdAcquireArguments = 16, // AcquireArgumentsFunction
    OrdWorkerThreadId = 17,   // TID
    OrdAddQueue = 18,         // const std::unique_ptr<AddRequest>, the head link
    OrdReserved2 = 19,        // std::uint32_t
    OrdSortDescending = 20,   // bool
    OrdDeviceNames = 21,      // std::array<HeapText, 20>
    OrdReleaseArguments = 22, // ReleaseArgumentsFunction
    OrdQelMsg = 23,           // QelMsgFunction
    OrdRememberListDir = 24,  // bool
    OrdInfoDialog = 25,       // HWND, the open information dialog
    OrdPlaylistModified = 26, // bool
    OrdPlayOrder = 27,        // std::array<std::int32_t, 4000>
    OrdSettings = 28,         // std::unique_ptr<Settings>
    OrdSampleRateTable = 29,  // const std::int16_t[3][4]
    OrdPlaylist = 30,         // PlaylistSlots
    OrdAddQueueEvent = 31,    // NamedEventSemaphore
    OrdGenreTable = 32,       // GenreNames
    OrdFrontEndMain = 33,     // std::uint32_t(std::uint32_t reserved)
    OrdPlayerState = 34,      // std::unique_ptr<PlayerState>
    OrdStripFontName = 35,    // const char*
    OrdNotebook = 36,         // std::unique_ptr<NotebookState>
    OrdTagEditor = 37,        // TagEditorState
    OrdPlaylistWindow = 38,   // PlaylistWindow
    OrdAnchorBlock = 39,      // HAB
    OrdReserved3 = 40,        // std::uint32_t
    OrdToolBarWndProc = 41,   // MRESULT(HWND, ULONG, MPARAM, MPARAM)
};
