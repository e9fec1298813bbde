// The state of the playlist window that the models and the other windows share: its window
// handles, the row its last menu or key referred to, and the list's name and flags. The
// window does not exist while PlaylistClient is null (everybody tests this).
#pragma once

#include <cstdint>

#include "pm/win.h"
#include "text/text.h"

struct PlaylistRow;

struct PlaylistWindow {
    HWND PlaylistFrame = NULLHANDLE;
    HWND PlaylistClient = NULLHANDLE;
    HWND PlaylistContainer = NULLHANDLE;  // the container, id 400
    HWND RowMenu = NULLHANDLE;            // the popup menu over a row
    HWND EmptyMenu = NULLHANDLE;          // the popup menu over empty space: row commands disabled
    PlaylistRow* ContextRow = nullptr;    // the row the last menu, Enter key or key command is about
    PlaylistRow* DragRow = nullptr;       // the row a drag started from
    HeapText ListName;                    // the list's file name ("Playlist.mpl" for a new list)
    bool ListModified = false;            // the rows differ from the file ListName
    bool TagsModified = false;            // at the last title refresh some row held unwritten tags
    PFNWP ContainerProc = nullptr;        // the container's own procedure, behind our subclass
};

inline PlaylistWindow ThePlaylistWindow;

// The next opening of the window starts with an empty list instead of the played snapshot.
inline bool OpenEmpty = false;
// The number of rows at the last title refresh.
inline std::int32_t RowCount = 0;
// Sorting runs in descending order (the check item of both popup menus).
inline bool SortDescending = false;

inline constexpr USHORT kPlaylistContainerId = 400;
inline constexpr const char* kNewListName = "Playlist.mpl";
