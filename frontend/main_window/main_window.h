// The main client window (class "ZephtunMain"): the hub that receives the player's reports,
// the commands and the private messages of the other windows.
#pragma once

#include "pm/win.h"

inline constexpr const char* kMainWindowClass = "ZephtunMain";
// "Zephtun ß4": also the title the strip shows first.
inline constexpr const char* kMainWindowTitle = "Zephtun \xC3\x9F" "4";
inline constexpr ULONG kScrollTimer = 550;
// The frame's size in normal display mode.
inline constexpr LONG kMainWidth = 260;
inline constexpr LONG kNormalHeight = 96;

// The frame: no title bar, no system menu, no sizing border.
inline ULONG FrameFlags = FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON | FCF_AUTOICON;
// The face name of the title strip's font.
inline const char* StripFontName = "System VIO";

MRESULT MainWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// The handlers of the procedure.
void OnMainCreate(HWND window);
void OnMainClose(HWND window);
// True from WM_CLOSE on: the window is going, and nothing new may start in it.
bool MainWindowClosing();
bool OnMainCommand(HWND window, USHORT command);
