// The commands that change the playback state: the three playback buttons and the two
// switches. Each finishes its changes to PlayerState before it passes an order that may wait
// for the stop report.
#pragma once

// Play (200): resumes a paused song, or starts the song at the cursor or the current single
// song when stopped; nothing when there is nothing to play.
void PlayCommand();
// Stop (201): stops what plays or is paused; when already stopped, rewinds the list.
void StopCommand();
// Pause (202): pauses a playing song, resumes a paused one.
void PauseCommand();
// Loop (208) and Random (209): invert the switch; a new random order restarts the list.
void LoopCommand();
void RandomCommand();
