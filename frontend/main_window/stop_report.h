// The player's stop report and time reports, and the step that follows a stop.
#pragma once

#include "pm/win.h"

// The stop report's step after the acknowledgement: the pending song starts, the list goes on
// at the end of a song, a looped single song plays again, or playback ends (and with
// "auto-close" the window closes).
void TakeStepAfterStop(HWND window);
// A time from the player (GUIM_TIME): shown, and taken as a sign that the song plays, which the
// loop rule asks for before it starts the song again.
void OnTimeReport(LONG seconds);
// A song is shown anew: no time was reported for it yet.
void ForgetTimeReport();

// GUIM_STOP: acknowledges the stop a waiting order asked for, then takes the step after it.
void OnStopReport(HWND window);
