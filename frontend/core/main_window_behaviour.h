// The main window's behaviour: creation, the mouse, moving, display modes and the look.
#pragma once

#include <cstdint>

#include "pm/win.h"

// The volume zone of the mouse: 239 < x < 250.
inline constexpr SHORT kVolumeZoneLeft = 239;
inline constexpr SHORT kVolumeZoneRight = 250;

// The volume step for a pointer row: (y - 28) / 3 + 1 rounded, within 0..19; a row above
// 32767 (a negative coordinate) counts as 0.
std::int16_t VolumeStepAt(USHORT y);

MRESULT OnMainMouse(HWND window, ULONG message, MPARAM mp1);
void OnMainSize(HWND window, MPARAM mp2);
void OnMainActivate(HWND window, MPARAM mp1, MPARAM mp2);

// Creation: the toolbar with the player's twelve elements, the popup menus and the display's
// first state. (The scroll timer runs while the title moves; the strip starts and stops it.)
void CreateMainToolbar(HWND window);
void LoadMainMenus(HWND window);
void StartMainDisplay();

// Lets the user drag the frame's outline and moves the frame where it was dropped.
void MoveMainWindow(HWND frame);
// Switches between normal (260 x 96) and condensed (260 x 32) display.
void SetDisplayMode(bool move, bool minimize);

// The stop report's step after the acknowledgement: the pending song starts, the list goes on
// at the end of a song, a looped single song plays again, or playback ends (and with
// "auto-close" the window closes).
void TakeStepAfterStop(HWND window);
// A time from the player (GUIM_TIME): shown, and taken as a sign that the song plays, which the
// loop rule asks for before it starts the song again.
void OnTimeReport(LONG seconds);
// A song is shown anew: no time was reported for it yet.
void ForgetTimeReport();
