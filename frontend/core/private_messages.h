// The private messages of the front end's windows, numbered per receiving window from
// WM_USER up and named with the receiver's prefix; the models send them to the windows.
#pragma once

#include "pm/win.h"

// Private messages of the main client window.
inline constexpr ULONG MWM_BUILDSTRIP = WM_USER + 0x01;
inline constexpr ULONG MWM_SETTITLE = WM_USER + 0x02;
inline constexpr ULONG MWM_LOADBITMAPS = WM_USER + 0x03;
inline constexpr ULONG MWM_SHOWSONG = WM_USER + 0x04;
inline constexpr ULONG MWM_TOOLBARLOOK = WM_USER + 0x06;
inline constexpr ULONG MWM_SHOWSTREAM = WM_USER + 0x07;
inline constexpr ULONG MWM_ADDFILES = WM_USER + 0x10;
// From the desktop's media controls: bring the window forward; play or take over a file
// (mp1: a std::string* the window takes over and frees).
inline constexpr ULONG MWM_RAISE = WM_USER + 0x11;
inline constexpr ULONG MWM_OPENFILE = WM_USER + 0x12;

// Private messages of the playlist window's client. The worker posts them; PLM_SONGINFO hands
// a row the information the worker read for it (mp1 the PlaylistRow, mp2 a SongInfo* the
// window takes over), so that only the user-interface thread ever writes a row.
inline constexpr ULONG PLM_INSERTLIST = WM_USER + 0x08;    // mp1 a FoundNames* the window takes over
inline constexpr ULONG PLM_REMOVEROW = WM_USER + 0x09;     // mp1 the PlaylistRow
inline constexpr ULONG PLM_REFRESHTITLE = WM_USER + 0x11;
inline constexpr ULONG PLM_ADDDONE = WM_USER + 0x12;       // mp1 the requests the worker has removed so far
inline constexpr ULONG PLM_SONGINFO = WM_USER + 0x13;

// Private messages of the tag editor. The playlist window sends TEM_NEIGHBOURS when rows were
// removed, moved or sorted; the others are the editor's own steps.
inline constexpr ULONG TEM_INIT = WM_USER + 0x00;         // text limits, genre list, Paste off
inline constexpr ULONG TEM_CHECKSAVE = WM_USER + 0x01;    // mp1 0: ask first, 1: save; 1 go on, 0 cancelled
inline constexpr ULONG TEM_SHOWPENDING = WM_USER + 0x02;  // mp1 0: check for changes first, 1: do not
inline constexpr ULONG TEM_STORE = WM_USER + 0x03;        // the fields into the current row
inline constexpr ULONG TEM_FORGETSHOWN = WM_USER + 0x04;
inline constexpr ULONG TEM_NEIGHBOURS = WM_USER + 0x05;
inline constexpr ULONG TEM_FORGETCOPY = WM_USER + 0x06;

// Private messages of the settings notebook's pages.
inline constexpr ULONG PAGE_APPLY = WM_USER;        // write the controls back into the settings
inline constexpr ULONG PAGE_LOAD = WM_USER + 0x05;  // fill the controls from the settings
