// The main client window (class "ZephtunMain"): the hub that receives the player's reports,
// the commands and the private messages of the other windows.
#pragma once

#include "pm/win.h"

inline constexpr const char* kMainWindowClass = "ZephtunMain";
// "Zephtun ß4": also the title the strip shows first.
inline constexpr const char* kMainWindowTitle = "Zephtun \xC3\x9F" "4";
inline constexpr ULONG kMainIconId = 1;
inline constexpr ULONG kMainAcceleratorTable = 300;
inline constexpr ULONG kScrollTimer = 550;
// The frame's size in normal display mode.
inline constexpr LONG kMainWidth = 260;
inline constexpr LONG kNormalHeight = 96;

// Private messages of the main client window.
inline constexpr ULONG MWM_BUILDSTRIP = WM_USER + 0x01;
inline constexpr ULONG MWM_SETTITLE = WM_USER + 0x02;
inline constexpr ULONG MWM_LOADBITMAPS = WM_USER + 0x03;
inline constexpr ULONG MWM_SHOWSONG = WM_USER + 0x04;
inline constexpr ULONG MWM_TOOLBARLOOK = WM_USER + 0x06;
inline constexpr ULONG MWM_SHOWSTREAM = WM_USER + 0x07;
inline constexpr ULONG MWM_ADDFILES = WM_USER + 0x10;

MRESULT MainWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// The handlers of the procedure.
void OnMainCreate(HWND window);
void OnMainClose(HWND window);
bool OnMainCommand(HWND window, USHORT command);
void OnStopReport(HWND window);
void OnDeviceCount(LONG count);
void OnDeviceName(const char* name);
