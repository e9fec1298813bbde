// What the main window shows: the LED panel with the scrolling title strip, the time, the
// small digit groups, the indicators and the volume bar, and the toolbar's pictures by state.
// The state lives in PlayerState; everything runs on the user-interface thread.
#pragma once

#include <array>
#include <cstdint>

#include "core/player_state.h"
#include "pm/win.h"

// ---- Geometry (client coordinates, origin lower left) --------------------------------------
inline constexpr LONG kToolbarHeight = 26;
inline constexpr LONG kStripX = 4;  // the title strip's visible part
inline constexpr LONG kStripY = 69;
inline constexpr LONG kStripShown = 230;
inline constexpr LONG kStripHeight = 16;
inline constexpr LONG kVolumeLeft = 238;  // volume segments: two rows of pels 238..248
inline constexpr LONG kVolumeRight = 248;
inline constexpr LONG kVolumeBottom = 29;  // segment i starts at row 29 + 3 * (i - 1)

// ---- Colours -------------------------------------------------------------------------------
inline constexpr LONG kStripBackground = 0x440000;
inline constexpr LONG kStripText = 0xF00000;
inline constexpr LONG kInactiveGrey = 0x808080;

// The groups of small digits.
enum class DigitGroup { SongNumber, SongCount, SampleRate, Bitrate };

// Sets the time digits and the colon for the seconds played (-1: blank) and, with draw, draws
// them at once. In remaining-time mode the time left of CurrentInfo is shown; without a
// CurrentInfo the elapsed time is.
void ShowTime(std::int32_t seconds, bool draw);

// Sets a group's digits to the value's first digits (-1: blank) and its indicator, and with
// draw draws them at once.
void ShowDigits(std::int32_t value, DigitGroup group, bool draw);

// Draws indicator 1..7 in its state; with ps null on a presentation space of its own.
void DrawIndicator(HPS ps, int index);

// The 19 segments of the volume bar, lit up to the Volume setting (ps in RGB mode).
void DrawVolumeBar(HPS ps);
void RedrawVolumeBar();

// The frame's border colour while inactive: grey when DimWhenInactive is on, else the dialog
// background.
void SetInactiveFrameColour();

// The toolbar picture of a command's button in the current playback state and look, and
// setting it (redrawn at once).
USHORT ToolbarBitmapFor(USHORT command);
void SetToolbarBitmap(USHORT command, USHORT bitmap);

// The pictures of the buttons that show the playback state (play, stop, pause, loop, random).
struct PlaybackPictures {
    std::array<USHORT, 5> Bitmaps{};
};
PlaybackPictures PlaybackPicturesNow();
// Brings those buttons up to date with PlayerState after a change: the pictures that differ
// from the ones shown before are set, in the order above.
void ShowPlaybackState(const PlaybackPictures& shown);

// ---- Handlers of the window procedure ------------------------------------------------------
void OnMainPaint(HWND window);
void OnScrollTimer(HWND window);
void OnBuildStrip(HWND window);
void OnSetTitle(HWND window, const char* title);
void OnLoadBitmaps(HWND window);
void OnShowSong(HWND window, const char* fileName);
void OnShowStream(HWND window);
void OnToolbarLook(HWND window);
