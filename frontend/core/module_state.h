// The front end's module globals besides PlayerState, the settings and the genre names. They
// live as long as the library; start-up gives them their start values.
#pragma once

#include <array>
#include <cstdint>

#include "pm/dos.h"
#include "pm/win.h"
#include "text/text.h"

inline constexpr std::size_t kMaxDeviceNames = 20;

// The front end's anchor block in the window system.
inline HAB AnchorBlock = NULLHANDLE;

// The audio device names the player reported (GUIM_DEVCOUNT, GUIM_DEVNAME): DeviceNames[n - 1]
// is name n, for n up to DeviceCount.
inline std::int32_t DeviceCount = 0;
inline std::array<HeapText, kMaxDeviceNames> DeviceNames;

// The face name of the title strip's font.
inline const char* StripFontName = "System VIO";

// The main frame: no title bar, no system menu, no sizing border.
inline ULONG FrameFlags = FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON | FCF_AUTOICON;

// The handshake between the background worker and the playlist window.
struct NamedEventSemaphore {
    HeapText Name;
    HEV Event = NULLHANDLE;
};
inline constexpr const char* kAddQueueEventName = "\\SEM32\\ZEPHTUN\\EVSEM01";
inline NamedEventSemaphore AddQueueEvent;

// The background worker's thread, started once and never stopped.
inline TID WorkerThreadId = 0;

// The drag image of the playlist window (the system's file pointer, not a copy).
inline HPOINTER FilePointer = NULLHANDLE;

// The name of the playlist file and whether the list changed since it was loaded or saved.
inline HeapText PlaylistFileName;
inline bool PlaylistModified = false;

// Three words the export table holds for the host; the front end does not use them.
inline std::array<std::uint32_t, 3> ReservedWords{};
