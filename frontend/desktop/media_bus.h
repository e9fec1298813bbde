// The player on the desktop's session bus as a media player that media keys and command-line
// clients control (the MPRIS 2 interfaces). The bus has a thread of its own; it learns the
// player's state only from the snapshots the user-interface thread publishes, and acts only by
// posting the main window the commands of its buttons and keys.
#pragma once

#include "desktop/media_snapshot.h"
#include "pm/types.h"

// Joins the session bus as "org.mpris.MediaPlayer2.zephtun". Without a session bus, or with
// the name taken, the player goes on without it: a line in the debug log, no error box.
void StartMediaBus(HWND mainWindow, const MediaSnapshot& now);

// True while the bus runs: only then is a snapshot worth making.
bool MediaBusRunning();

// Hands the bus the player's state; what changed is signalled to the bus's clients. Cheap when
// nothing changed; does nothing when the bus is not running.
void PublishMediaSnapshot(const MediaSnapshot& now);

// Leaves the bus and ends its thread.
void StopMediaBus();
