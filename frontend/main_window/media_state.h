// The player's state as the desktop's media controls see it.
#pragma once

#include "desktop/media_snapshot.h"

// What the main window shows now: the playback flags, switches, volume and current song.
MediaSnapshot CurrentMediaSnapshot();

// Hands the snapshot to the media controls, which signal what changed.
void PublishMediaState();
