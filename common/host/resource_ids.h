// The ids of the player's resources (resources/zephtun.rc includes this header) and the
// commands its menus and keys send. The script names every number it shares with the code.
#pragma once

#include <cstdint>

// The icon, icon<id>.png beside the player.
inline constexpr std::uint32_t kMainIconId = 1;

// Menus and accelerator tables.
inline constexpr std::uint32_t kMainMenu = 300;  // the main window's popup menu
inline constexpr std::uint32_t kTimeMenu = 340;  // the popup menu of the time display
inline constexpr std::uint32_t kPlaylistMenu = 450;
inline constexpr std::uint32_t kMainAcceleratorTable = 300;
inline constexpr std::uint32_t kPlaylistAcceleratorTable = 450;

// Submenus, items of the menus above.
inline constexpr unsigned short kPlaybackSubmenu = 310;  // "Playback" in the main menu
inline constexpr unsigned short kSortSubmenu = 499;      // "Sort" in the playlist menu

// The main window's commands: from the toolbar, the menus, the accelerator table and the
// keyword arguments (posted to itself).
enum MainCommand : unsigned short {
    CMD_PLAY = 200,
    CMD_STOP = 201,
    CMD_PAUSE = 202,
    CMD_FORWARD_UP = 203,
    CMD_BACKWARD_UP = 204,
    CMD_NEXT = 205,
    CMD_PREVIOUS = 206,
    CMD_EXIT = 207,
    CMD_LOOP = 208,
    CMD_RANDOM = 209,
    CMD_FORWARD_DOWN = 215,
    CMD_BACKWARD_DOWN = 216,
    CMD_LOAD_SONG = 301,
    CMD_PLAYLIST = 302,
    CMD_SETTINGS = 303,
    CMD_DISPLAY_MODE = 304,
    CMD_MINIMIZE = 305,
    CMD_INFORMATION = 320,
    CMD_MENU = 325,
    CMD_VOLUME_UP = 326,
    CMD_VOLUME_DOWN = 327,
    CMD_TOGGLE_TIME = 328,
    CMD_PLAY_OR_PAUSE = 329,
    CMD_ELAPSED_TIME = 341,
    CMD_REMAINING_TIME = 342,
};

// The playlist window's commands: its popup menu's items, and the context menu key.
enum PlaylistCommand : unsigned short {
    CMD_LIST_CONTEXT_MENU = 430,  // the popup menu for the first selected row
    CMD_LIST_REBUILD = 449,       // the played snapshot taken anew, nothing started
    CMD_LIST_PLAY_SONG = 451,
    CMD_LIST_REMOVE = 452,
    CMD_LIST_PLAY_LIST = 453,
    CMD_LIST_ADD_SONGS = 454,
    CMD_LIST_NEW = 455,
    CMD_LIST_LOAD = 456,
    CMD_LIST_SAVE_AS = 457,
    CMD_LIST_TAG_EDITOR = 458,
    CMD_LIST_WRITE_TAG = 459,
    CMD_LIST_WRITE_ALL_TAGS = 460,
    CMD_LIST_SORT_DESCENDING = 461,  // a check item
    CMD_LIST_SORT_BY_FILE_NAME = 462,
    CMD_LIST_SORT_BY_TIME = 463,
    CMD_LIST_SORT_BY_BIT_RATE = 464,
    CMD_LIST_SORT_BY_TITLE = 465,
    CMD_LIST_SORT_BY_ARTIST = 466,
    CMD_LIST_SORT_BY_ALBUM = 467,
    CMD_LIST_SORT_BY_YEAR = 468,
    CMD_LIST_SORT_BY_GENRE = 469,
    CMD_LIST_SORT_BY_COMMENT = 470,
};

// The playlist window's keys do not send the menu items' commands but their keyboard forms, a
// fixed distance above, so the window can run an item only while the item is enabled.
inline constexpr unsigned short kKeyFormDistance = 20;
constexpr unsigned short KeyForm(PlaylistCommand item) {
    return static_cast<unsigned short>(item + kKeyFormDistance);
}
inline constexpr unsigned short kFirstKeyForm = KeyForm(CMD_LIST_PLAY_SONG);
inline constexpr unsigned short kLastKeyForm = KeyForm(CMD_LIST_SORT_BY_COMMENT);
static_assert(kFirstKeyForm == 471 && kLastKeyForm == 490);
