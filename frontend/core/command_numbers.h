// The numbers of the main window's commands: from the toolbar, the menus, the accelerator
// table and the keyword arguments.
#pragma once

#include "pm/types.h"

enum MainCommand : USHORT {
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
