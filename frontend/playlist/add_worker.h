// The background worker that fills in the rows of the playlist window, and its handshake with
// the window: the worker resets the event, posts its request and waits until the window has
// done the change and posted the event.
//
// For each queued row the worker finds out what its name is. A song's information goes to the
// window (PLM_SONGINFO: the window fills the row, so only the user-interface thread ever writes
// a row, and then gives it to the played list's entries of the file; without a window the
// worker gives it to them). Any other name's entries leave the played list and its row is removed
// (PLM_REMOVEROW); a playlist file or a folder is expanded into further names, which the
// window appends at its end (PLM_INSERTLIST), before the worker looks at the queue again.
// After every ten requests (at most ten times a second) the window is told to refresh its title
// (PLM_REFRESHTITLE), and when the queue has run empty, to do so and PLM_ADDDONE (mp1: the number of requests removed from the queue so far).
#pragma once

#include <cstdint>
#include <vector>

#include "playlist/file_list.h"
#include "pm/dos.h"
#include "text/text.h"

struct NamedEventSemaphore {
    HeapText Name;
    HEV Event = NULLHANDLE;
};
inline constexpr const char* kAddQueueEventName = "\\SEM32\\ZEPHTUN\\EVSEM01";
inline NamedEventSemaphore AddQueueEvent;

// The worker's thread, started once and never stopped.
inline TID WorkerThreadId = 0;

// What a playlist file or a folder stood for, handed to the window with PLM_INSERTLIST (which
// takes it over): the names in order, the playlist file's name (null for a folder), and the
// messages for the user about what was wrong with the playlist file.
struct FoundNames {
    FileList Names;
    HeapText PlaylistFile;
    std::vector<HeapText> Problems;
};

// The semaphore and the worker live as long as the process: when the entry runs again in the
// same process (the library stays loaded), they are found in place.
void CreateAddQueueEvent();
void StartAddWorker();

// The window's side of the handshake: it has made the change the worker asked for.
void ReleaseAddWorker();

// The worker's routine.
void AddWorker(std::uintptr_t parameter);

// The names behind a folder, or a folder with a mask in its last part ("/music/*.mp3"): the
// files below it, subfolders included, in the order the scan finds them.
FileList NamesInFolder(TextRef name);
