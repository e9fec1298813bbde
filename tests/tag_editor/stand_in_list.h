// A stand-in for the playlist window, for running the tag editor without it: a window that
// owns a container (id 400) of playlist rows filled from song files, opens the editor on its
// command (458) and writes the context row's tag on the write-tag command (459) as the playlist
// window does. ThePlaylistWindow's handles point at it while it exists.
#pragma once

#include <string>
#include <vector>

#include "playlist/playlist_row.h"
#include "pm/win.h"

class StandInList {
public:
    // The window class; once per process.
    static bool Register(HAB anchor);

    // Made on the thread that runs the user interface, with one row for each song, in order.
    explicit StandInList(const std::vector<std::string>& songs);
    ~StandInList();
    StandInList(const StandInList&) = delete;
    StandInList& operator=(const StandInList&) = delete;

    HWND Window() const { return window_; }
    PlaylistRow* Row(std::size_t index) const { return rows_.at(index); }
    // Removes the row as the playlist window does and tells an open editor.
    void Remove(std::size_t index);

    // The write-tag commands received so far, by any list.
    static int WriteCommands();

private:
    HWND window_ = NULLHANDLE;
    std::vector<PlaylistRow*> rows_;  // null for rows removed
};
