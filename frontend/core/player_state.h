// The one record of playback and main-window state, used on the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/song_info.h"
#include "pm/gpi.h"
#include "pm/types.h"
#include "text/text.h"

struct ToolBarState;

// The volume is a step of 0..kVolumeSteps, one segment of the main window's bar per step.
inline constexpr std::int16_t kVolumeSteps = 19;

// One two-state indicator bitmap of the main window.
struct Indicator {
    HBITMAP LitBitmap = NULLHANDLE;
    HBITMAP DarkBitmap = NULLHANDLE;
    ULONG Spare = 0;
    std::int16_t X = 0;  // lower-left corner in the client window
    std::int16_t Y = 0;
    bool Lit = false;
};

// Fields in their documented order, naturally aligned: the record holds owning members, and
// nobody outside the library reads its layout. A value-initialised record is the zero-filled one.
struct PlayerState {
    HWND FrameWindow = NULLHANDLE;
    HWND ClientWindow = NULLHANDLE;
    HWND ToolbarWindow = NULLHANDLE;
    HWND MainMenu = NULLHANDLE;
    HWND TimeMenu = NULLHANDLE;
    HDC StripDC = NULLHANDLE;
    HPS StripPS = NULLHANDLE;
    BITMAPINFOHEADER2 StripBitmapHeader{};
    HBITMAP StripBitmap = NULLHANDLE;
    std::array<Indicator, 7> Indicators{};       // indicator n at [n - 1]
    std::array<HBITMAP, 11> BigDigits{};         // digit d at [d + 1]; [0] is the blank digit
    std::array<HBITMAP, 11> SmallDigits{};       // likewise
    std::array<std::int16_t, 2> RateDigits{};     // -1 = blank
    std::array<std::int16_t, 3> BitrateDigits{};
    std::int32_t ShownTime = 0;  // elapsed seconds last shown; -1 = blank
    std::array<std::int16_t, 4> TimeDigits{};
    std::array<std::int16_t, 3> SongNumberDigits{};
    std::array<std::int16_t, 3> SongCountDigits{};
    HeapText StripText;
    std::int16_t ScrollOffset = 0;
    std::int16_t StripWidth = 0;
    std::int16_t ScrollDelay = 0;
    bool Scrolling = false;
    bool Playing = false;
    bool Paused = false;
    bool Stopped = false;
    bool RandomOrder = false;  // kept in the settings file
    bool LoopSong = false;     // kept in the settings file
    bool VolumeDrag = false;
    bool FromPlaylist = false;
    std::int32_t OrderPos = 0;
    HeapText CurrentFile;
    const HeapText* PendingFile = nullptr;  // not owned: a playlist entry's FileName or CurrentFile
    std::unique_ptr<SongInfo> CurrentInfo;
    bool ShowPending = false;
    bool UserStop = false;
    std::int16_t InactiveLook = 0;
    ToolBarState* ToolbarData = nullptr;
    bool StartMinimized = false;
    bool AutoClose = false;
    bool StopAcknowledged = false;
};

// Allocated at start-up, freed at shutdown.
inline std::unique_ptr<PlayerState> ThePlayerState;
