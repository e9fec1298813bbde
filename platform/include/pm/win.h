// The window manager: anchor blocks, message queues, window classes, windows, messages,
// timers, painting, focus, capture, presentation parameters and system values.
//
// Threads: every window belongs to the thread that created it, and that thread needs an
// anchor block and a message queue first. WinPostMsg, WinPostQueueMsg and WinIsWindow may be
// called from any thread, also one without a queue (they never wait for the UI thread).
// WinSendMsg to a window of another thread is carried over to that thread and waits for it.
// The other calls may come from any thread; they are serialised with the UI threads.
//
// Coordinates are pels with the origin at the lower-left corner. A window's position is
// relative to its parent; the desktop's origin is the lower-left corner of the screen.
#pragma once

#include <cstddef>

#include "pm/types.h"

// ---------------------------------------------------------------------------------------
// Handles with a fixed meaning.

constexpr HWND HWND_DESKTOP = 1;
constexpr HWND HWND_TOP = 3;      // insert-behind value of WinSetWindowPos / WinCreateWindow
constexpr HWND HWND_BOTTOM = 4;

// ---------------------------------------------------------------------------------------
// Messages. WM_USER and above belong to the window classes.

constexpr ULONG WM_NULL = 0x0000;
constexpr ULONG WM_CREATE = 0x0001;             // mp1 control data, mp2 PCREATESTRUCT; TRUE = refuse
constexpr ULONG WM_DESTROY = 0x0002;            // before the children are destroyed
constexpr ULONG WM_ENABLE = 0x0004;             // mp1 TRUE = enabled
constexpr ULONG WM_SHOW = 0x0005;               // mp1 TRUE = shown
constexpr ULONG WM_MOVE = 0x0006;
constexpr ULONG WM_SIZE = 0x0007;               // mp1 old (cx, cy), mp2 new (cx, cy)
constexpr ULONG WM_ACTIVATE = 0x000D;           // mp1 TRUE = activated, mp2 the frame
constexpr ULONG WM_SETFOCUS = 0x000F;           // mp1 the other window, mp2 TRUE = receiving
constexpr ULONG WM_COMMAND = 0x0020;            // mp1 SHORT1 command, mp2 SHORT1 source, SHORT2 TRUE = pointer
constexpr ULONG WM_CONTROL = 0x0030;            // mp1 SHORT1 id, SHORT2 notify code; mp2 control data
constexpr ULONG WM_VSCROLL = 0x0031;            // from a scroll bar (see pm/scrollbar.h): mp1 SHORT1 id,
constexpr ULONG WM_HSCROLL = 0x0032;            //   mp2 SHORT1 position, SHORT2 SB_ command
constexpr ULONG WM_QUIT = 0x002A;
constexpr ULONG WM_CLOSE = 0x0029;              // default: WM_QUIT for a frame's client (see WinDefWindowProc)
constexpr ULONG WM_PAINT = 0x0023;
constexpr ULONG WM_TIMER = 0x0024;              // mp1 SHORT1 timer id
constexpr ULONG WM_SETWINDOWPARAMS = 0x0025;    // mp1 PWNDPARAMS
constexpr ULONG WM_QUERYWINDOWPARAMS = 0x0026;  // mp1 PWNDPARAMS
constexpr ULONG WM_ERASEBACKGROUND = 0x004F;    // to a frame's client: mp1 HPS, mp2 PRECTL; TRUE = frame fills
constexpr ULONG WM_PRESPARAMCHANGED = 0x0050;   // mp1 the PP_ id
constexpr ULONG WM_CHAR = 0x007A;               // see CHARMSG below

constexpr ULONG WM_MOUSEMOVE = 0x0070;          // mouse: mp1 (x, y) in window coordinates,
constexpr ULONG WM_BUTTON1DOWN = 0x0071;        //        mp2 SHORT2 the KC_ shift-key flags
constexpr ULONG WM_BUTTON1UP = 0x0072;
constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;      // the second press of a double click, in place of a DOWN
constexpr ULONG WM_BUTTON2DOWN = 0x0074;
constexpr ULONG WM_BUTTON2UP = 0x0075;
constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
constexpr ULONG WM_BUTTON3DOWN = 0x0077;
constexpr ULONG WM_BUTTON3UP = 0x0078;
constexpr ULONG WM_BUTTON3DBLCLK = 0x0079;
constexpr ULONG WM_BUTTON1MOTIONSTART = 0x0411; // the pointer moved past the drag threshold with the button held
constexpr ULONG WM_BUTTON1MOTIONEND = 0x0412;   // the button of a drag went up (after its UP)
constexpr ULONG WM_BUTTON1CLICK = 0x0413;       // press and release without a drag (after the UP)
constexpr ULONG WM_BUTTON2MOTIONSTART = 0x0414;
constexpr ULONG WM_BUTTON2MOTIONEND = 0x0415;
constexpr ULONG WM_BUTTON2CLICK = 0x0416;
constexpr ULONG WM_BUTTON3MOTIONSTART = 0x0417;
constexpr ULONG WM_BUTTON3MOTIONEND = 0x0418;
constexpr ULONG WM_BUTTON3CLICK = 0x0419;
constexpr ULONG WM_BEGINDRAG = 0x0420;          // default of WM_BUTTON2MOTIONSTART; mp1 (x, y)
constexpr ULONG WM_CONTEXTMENU = 0x0421;        // default of WM_BUTTON2CLICK; mp1 (x, y)
// The wheel turned over the window: mp1 (x, y) in window coordinates; mp2 SHORT1 the lines to
// scroll as a signed value (positive: down, towards the end; three a notch), SHORT2 the KC_
// shift-key flags. Default: passed on to the parent (with the point in its coordinates), so a
// part of a control (a scroll bar, an entry field) lets the control scroll.
constexpr ULONG WM_MOUSEWHEEL = 0x0422;

constexpr ULONG WM_USER = 0x1000;

// ---------------------------------------------------------------------------------------
// Window styles (high half shared by all windows, low half for the class).

constexpr ULONG WS_VISIBLE = 0x80000000;
constexpr ULONG WS_DISABLED = 0x40000000;
constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
constexpr ULONG WS_GROUP = 0x00010000;          // used by dialogs
constexpr ULONG WS_TABSTOP = 0x00020000;
constexpr ULONG WS_MINIMIZED = 0x01000000;      // read-only state bits, reported by QWL_STYLE
constexpr ULONG WS_MAXIMIZED = 0x00800000;

// Class styles.
constexpr ULONG CS_SIZEREDRAW = 0x00000004;     // a size change invalidates the whole window
constexpr ULONG CS_CLIPCHILDREN = 0x20000000;   // as WS_CLIPCHILDREN for every window of the class
constexpr ULONG CS_CLIPSIBLINGS = 0x10000000;   // as WS_CLIPSIBLINGS

// ---------------------------------------------------------------------------------------
// Frames.

constexpr PCSZ WC_FRAME = "#1";

// Frame creation flags. The frame stores all of them; the border flags shape it now.
constexpr ULONG FCF_TITLEBAR = 0x00000001;
constexpr ULONG FCF_SYSMENU = 0x00000002;
constexpr ULONG FCF_MENU = 0x00000004;
constexpr ULONG FCF_SIZEBORDER = 0x00000008;
constexpr ULONG FCF_MINBUTTON = 0x00000010;
constexpr ULONG FCF_MAXBUTTON = 0x00000020;
constexpr ULONG FCF_MINMAX = FCF_MINBUTTON | FCF_MAXBUTTON;
constexpr ULONG FCF_BORDER = 0x00000100;
constexpr ULONG FCF_DLGBORDER = 0x00000200;
constexpr ULONG FCF_ICON = 0x00004000;
constexpr ULONG FCF_ACCELTABLE = 0x00008000;
constexpr ULONG FCF_SHELLPOSITION = 0x00010000;  // the layer picks a position and size on the screen
constexpr ULONG FCF_TASKLIST = 0x00020000;
constexpr ULONG FCF_NOBYTEALIGN = 0x00040000;
constexpr ULONG FCF_AUTOICON = 0x40000000;
constexpr ULONG FCF_STANDARD = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX |
                               FCF_ICON | FCF_ACCELTABLE | FCF_SHELLPOSITION | FCF_TASKLIST;

// Identifiers of a frame's children.
constexpr ULONG FID_SYSMENU = 0x8002;
constexpr ULONG FID_TITLEBAR = 0x8003;
constexpr ULONG FID_MINMAX = 0x8004;
constexpr ULONG FID_MENU = 0x8005;
constexpr ULONG FID_CLIENT = 0x8008;

// ---------------------------------------------------------------------------------------
// Records.

struct QMSG {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    ULONG time = 0;   // milliseconds of the layer's clock when posted
    POINTL ptl;       // pointer position (desktop) when posted
};
using PQMSG = QMSG*;

struct CREATESTRUCT {
    PVOID pPresParams = nullptr;
    PVOID pCtlData = nullptr;
    ULONG id = 0;
    HWND hwndInsertBehind = NULLHANDLE;
    HWND hwndOwner = NULLHANDLE;
    LONG cy = 0;
    LONG cx = 0;
    LONG y = 0;
    LONG x = 0;
    ULONG flStyle = 0;
    PCSZ pszText = nullptr;
    PCSZ pszClass = nullptr;
    HWND hwndParent = NULLHANDLE;
};
using PCREATESTRUCT = CREATESTRUCT*;

struct SWP {
    ULONG fl = 0;   // SWP_ flags; WinQueryWindowPos reports SWP_MINIMIZE/SWP_MAXIMIZE/SWP_SHOW/SWP_HIDE
    LONG cy = 0;
    LONG cx = 0;
    LONG y = 0;
    LONG x = 0;
    HWND hwndInsertBehind = NULLHANDLE;
    HWND hwnd = NULLHANDLE;
};
using PSWP = SWP*;

constexpr ULONG SWP_SIZE = 0x0001;
constexpr ULONG SWP_MOVE = 0x0002;
constexpr ULONG SWP_ZORDER = 0x0004;
constexpr ULONG SWP_SHOW = 0x0008;
constexpr ULONG SWP_HIDE = 0x0010;
constexpr ULONG SWP_ACTIVATE = 0x0080;
constexpr ULONG SWP_MAXIMIZE = 0x0800;
constexpr ULONG SWP_MINIMIZE = 0x0400;
constexpr ULONG SWP_RESTORE = 0x1000;

// Window parameters of WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS.
struct WNDPARAMS {
    ULONG fsStatus = 0;   // WPM_ flags: which fields to set or query
    ULONG cchText = 0;    // set: text length; query: buffer size in, length out
    PSZ pszText = nullptr;
    ULONG cbPresParams = 0;
    PVOID pPresParams = nullptr;
    ULONG cbCtlData = 0;
    PVOID pCtlData = nullptr;
};
using PWNDPARAMS = WNDPARAMS*;
constexpr ULONG WPM_TEXT = 0x0001;
constexpr ULONG WPM_CTLDATA = 0x0002;
constexpr ULONG WPM_PRESPARAMS = 0x0004;
constexpr ULONG WPM_CCHTEXT = 0x0008;
constexpr ULONG WPM_CBCTLDATA = 0x0010;

// Presentation parameters handed to WinCreateWindow: a byte count, then PARAM records
// (id, byte count, bytes) packed one after the other.
struct PARAM {
    ULONG id;
    ULONG cb;
    BYTE ab[1];
};
struct PRESPARAMS {
    ULONG cb;        // bytes of all PARAM records that follow
    PARAM aparam[1];
};

constexpr ULONG PP_FOREGROUNDCOLOR = 1;   // 4-byte RGB
constexpr ULONG PP_BACKGROUNDCOLOR = 3;
constexpr ULONG PP_HILITEFOREGROUNDCOLOR = 5;
constexpr ULONG PP_HILITEBACKGROUNDCOLOR = 7;
constexpr ULONG PP_DISABLEDFOREGROUNDCOLOR = 9;
constexpr ULONG PP_BORDERCOLOR = 11;
constexpr ULONG PP_FONTNAMESIZE = 13;     // NUL-terminated "points.face", e.g. "8.Helv"
constexpr ULONG PP_ACTIVECOLOR = 15;      // frame border colours
constexpr ULONG PP_INACTIVECOLOR = 17;
constexpr ULONG QPF_NOINHERIT = 0x0001;   // WinQueryPresParam: this window only, not its owners

// System colours (index, for WinQuerySysColor). Answers are 0x00RRGGBB.
constexpr LONG SYSCLR_WINDOW = -1;
constexpr LONG SYSCLR_WINDOWTEXT = -2;
constexpr LONG SYSCLR_WINDOWFRAME = -3;
constexpr LONG SYSCLR_ACTIVEBORDER = -4;
constexpr LONG SYSCLR_INACTIVEBORDER = -5;
constexpr LONG SYSCLR_ACTIVETITLE = -6;
constexpr LONG SYSCLR_INACTIVETITLE = -7;
constexpr LONG SYSCLR_ACTIVETITLETEXT = -8;
constexpr LONG SYSCLR_INACTIVETITLETEXT = -9;
constexpr LONG SYSCLR_MENU = -10;
constexpr LONG SYSCLR_MENUTEXT = -11;
constexpr LONG SYSCLR_MENUHILITE = -12;
constexpr LONG SYSCLR_MENUHILITEBGND = -13;
constexpr LONG SYSCLR_BUTTONLIGHT = -14;
constexpr LONG SYSCLR_BUTTONMIDDLE = -15;
constexpr LONG SYSCLR_BUTTONDARK = -16;
constexpr LONG SYSCLR_BUTTONDEFAULT = -17;
constexpr LONG SYSCLR_HILITEBACKGROUND = -18;
constexpr LONG SYSCLR_HILITEFOREGROUND = -19;
constexpr LONG SYSCLR_BACKGROUND = -20;          // the desktop
constexpr LONG SYSCLR_DIALOGBACKGROUND = -34;
constexpr LONG SYSCLR_FIELDBACKGROUND = -42;
constexpr LONG SYSCLR_SHADOW = -45;
constexpr LONG SYSCLR_SHADOWHILITEBGND = -50;

// System pointers (WinQuerySysPointer).
constexpr LONG SPTR_ARROW = 1;
constexpr LONG SPTR_TEXT = 2;
constexpr LONG SPTR_WAIT = 3;
constexpr LONG SPTR_SIZE = 4;
constexpr LONG SPTR_MOVE = 5;
constexpr LONG SPTR_SIZENWSE = 6;
constexpr LONG SPTR_SIZENESW = 7;
constexpr LONG SPTR_SIZEWE = 8;
constexpr LONG SPTR_SIZENS = 9;
constexpr LONG SPTR_ILLEGAL = 18;
constexpr LONG SPTR_FILE = 19;
constexpr LONG SPTR_FOLDER = 20;
constexpr LONG SPTR_MULTFILE = 21;
constexpr LONG SPTR_CPTR = SPTR_MULTFILE;   // highest system pointer id

// System values (WinQuerySysValue).
constexpr LONG SV_CXSCREEN = 20;
constexpr LONG SV_CYSCREEN = 21;
constexpr LONG SV_DBLCLKTIME = 1;        // milliseconds between the presses of a double click
constexpr LONG SV_CXDBLCLK = 2;          // how far the second press may be off the first
constexpr LONG SV_CYDBLCLK = 3;
constexpr LONG SV_CXMOTIONSTART = 4;     // how far the pointer moves before a drag starts
constexpr LONG SV_CYMOTIONSTART = 5;
constexpr LONG SV_CXBORDER = 6;          // FCF_BORDER
constexpr LONG SV_CYBORDER = 7;
constexpr LONG SV_CXDLGFRAME = 8;        // FCF_DLGBORDER
constexpr LONG SV_CYDLGFRAME = 9;
constexpr LONG SV_CXSIZEBORDER = 10;     // FCF_SIZEBORDER
constexpr LONG SV_CYSIZEBORDER = 11;
constexpr LONG SV_CYTITLEBAR = 12;
constexpr LONG SV_CYMENU = 13;
constexpr LONG SV_CXPOINTER = 14;
constexpr LONG SV_CYPOINTER = 15;
constexpr LONG SV_CXICON = 16;
constexpr LONG SV_CYICON = 17;
constexpr LONG SV_CXVSCROLL = 18;
constexpr LONG SV_CYHSCROLL = 19;
constexpr LONG SV_CURSORRATE = 22;       // text cursor blink period in milliseconds

// WinAlarm styles.
constexpr ULONG WA_WARNING = 0;
constexpr ULONG WA_NOTE = 1;
constexpr ULONG WA_ERROR = 2;

// WinQueryWindow relations.
constexpr LONG QW_NEXT = 0;     // next lower sibling
constexpr LONG QW_PREV = 1;     // next higher sibling
constexpr LONG QW_TOP = 2;      // topmost child
constexpr LONG QW_BOTTOM = 3;   // bottommost child
constexpr LONG QW_OWNER = 4;
constexpr LONG QW_PARENT = 5;
constexpr LONG QW_FRAMEOWNER = 7;   // the owner of the window's frame

// Window words. Class words are addressed by byte offsets in steps of 4; every 4-byte word of
// a class is a slot wide enough for a pointer, so WinSetWindowPtr fits in 4 bytes of words.
constexpr LONG QWL_USER = -4;     // one spare pointer slot of every window
constexpr LONG QWL_STYLE = -8;    // the WS_ and class-specific style bits
constexpr LONG QWS_ID = -12;      // the window id

// WinGetMsg / WinPeekMsg.
constexpr ULONG PM_REMOVE = 0x0001;
constexpr ULONG PM_NOREMOVE = 0x0000;

// ---------------------------------------------------------------------------------------
// Keyboard. WM_CHAR: mp1 SHORT1 = KC_ flags, byte 3 = repeat count, byte 4 = scan code;
// mp2 SHORT1 = the character (a Unicode code point of the basic plane), SHORT2 = VK_ code.

constexpr USHORT KC_CHAR = 0x0001;
constexpr USHORT KC_VIRTUALKEY = 0x0002;
constexpr USHORT KC_SCANCODE = 0x0004;
constexpr USHORT KC_SHIFT = 0x0008;
constexpr USHORT KC_CTRL = 0x0010;
constexpr USHORT KC_ALT = 0x0020;
constexpr USHORT KC_KEYUP = 0x0040;
constexpr USHORT KC_PREVDOWN = 0x0080;

struct CHARMSG {
    USHORT fs = 0;
    BYTE cRepeat = 0;
    BYTE scancode = 0;
    USHORT chr = 0;
    USHORT vkey = 0;
};
inline CHARMSG CHARMSGFROMMP(MPARAM mp1, MPARAM mp2) {
    const auto w = ULONGFROMMP(mp1);
    return {static_cast<USHORT>(w & 0xFFFF), static_cast<BYTE>((w >> 16) & 0xFF), static_cast<BYTE>(w >> 24),
            SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)};
}

constexpr USHORT VK_BUTTON1 = 0x01;
constexpr USHORT VK_BUTTON2 = 0x02;
constexpr USHORT VK_BUTTON3 = 0x03;
constexpr USHORT VK_BREAK = 0x04;
constexpr USHORT VK_BACKSPACE = 0x05;
constexpr USHORT VK_TAB = 0x06;
constexpr USHORT VK_BACKTAB = 0x07;
constexpr USHORT VK_NEWLINE = 0x08;    // the main Enter key
constexpr USHORT VK_SHIFT = 0x09;
constexpr USHORT VK_CTRL = 0x0A;
constexpr USHORT VK_ALT = 0x0B;
constexpr USHORT VK_PAUSE = 0x0D;
constexpr USHORT VK_CAPSLOCK = 0x0E;
constexpr USHORT VK_ESC = 0x0F;
constexpr USHORT VK_SPACE = 0x10;
constexpr USHORT VK_PAGEUP = 0x11;
constexpr USHORT VK_PAGEDOWN = 0x12;
constexpr USHORT VK_END = 0x13;
constexpr USHORT VK_HOME = 0x14;
constexpr USHORT VK_LEFT = 0x15;
constexpr USHORT VK_UP = 0x16;
constexpr USHORT VK_RIGHT = 0x17;
constexpr USHORT VK_DOWN = 0x18;
constexpr USHORT VK_PRINTSCRN = 0x19;
constexpr USHORT VK_INSERT = 0x1A;
constexpr USHORT VK_DELETE = 0x1B;
constexpr USHORT VK_SCRLLOCK = 0x1C;
constexpr USHORT VK_NUMLOCK = 0x1D;
constexpr USHORT VK_ENTER = 0x1E;      // the keypad Enter key
constexpr USHORT VK_MENU = 0x1F;       // F10 / the menu key
constexpr USHORT VK_F1 = 0x20;         // VK_F1 + n - 1 is Fn, up to F24
constexpr USHORT VK_F2 = 0x21;
constexpr USHORT VK_F3 = 0x22;
constexpr USHORT VK_F4 = 0x23;
constexpr USHORT VK_F5 = 0x24;
constexpr USHORT VK_F6 = 0x25;
constexpr USHORT VK_F7 = 0x26;
constexpr USHORT VK_F8 = 0x27;
constexpr USHORT VK_F9 = 0x28;
constexpr USHORT VK_F10 = 0x29;
constexpr USHORT VK_F11 = 0x2A;
constexpr USHORT VK_F12 = 0x2B;
constexpr USHORT VK_ENDDRAG = VK_BUTTON2;   // the key that ends a direct-manipulation drag

// ---------------------------------------------------------------------------------------
// Anchor blocks and queues.

PM_API HAB WinInitialize(ULONG flOptions);
PM_API BOOL WinTerminate(HAB hab);
PM_API HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);   // cmsg: 0 = default; the queue grows as needed
PM_API BOOL WinDestroyMsgQueue(HMQ hmq);            // destroys the thread's remaining windows
PM_API HAB WinQueryAnchorBlock(HWND hwnd);

// Blocks until a message is there; FALSE when it is WM_QUIT. hwndFilter and the message
// range (both 0 = all) select which posted messages are taken.
PM_API BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast);
PM_API BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast, ULONG fl);
PM_API MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);   // a message for a destroyed window is dropped
PM_API BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PM_API BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
PM_API MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);   // 0 for a bad handle

// ---------------------------------------------------------------------------------------
// Classes and windows.

PM_API BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);
PM_API MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

PM_API HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                            LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData,
                            PVOID pPresParams);
// A frame (class WC_FRAME, id FID_CLIENT's parent) with a client of pszClientClass filling it
// inside its borders. *pflCreateFlags holds FCF_ flags; the client is returned in *phwndClient
// (may be null when pszClientClass is null or empty). idResources names the frame's icon.
PM_API HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                               PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources,
                               HWND* phwndClient);
PM_API BOOL WinDestroyWindow(HWND hwnd);
PM_API BOOL WinIsWindow(HAB hab, HWND hwnd);
PM_API PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);   // returns the old procedure, null on failure

PM_API HWND WinQueryWindow(HWND hwnd, LONG cmd);
PM_API HWND WinWindowFromID(HWND hwndParent, ULONG id);
PM_API BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
// Moves a child window under another parent of the same thread, keeping its position
// relative to the parent; it goes on top of its new siblings. Top-level windows (children of
// the desktop) do not move in or out. With fRedraw FALSE the caller sees to the painting.
PM_API BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
PM_API HWND WinQueryDesktopWindow(HAB hab, HDC hdc);

PM_API ULONG WinQueryWindowULong(HWND hwnd, LONG index);
PM_API BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
PM_API PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
PM_API BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PM_API USHORT WinQueryWindowUShort(HWND hwnd, LONG index);

PM_API BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
PM_API LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer);
PM_API LONG WinQueryWindowTextLength(HWND hwnd);
// The name of the window's class, cut to cchMax - 1 bytes and ended with a NUL; returns the
// bytes copied without the NUL, 0 for no window (the desktop has no class name).
PM_API LONG WinQueryClassName(HWND hwnd, LONG cchMax, PSZ pch);

PM_API BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
PM_API BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
PM_API BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest);   // (0, 0, cx, cy)
PM_API BOOL WinShowWindow(HWND hwnd, BOOL fNewVisibility);
PM_API BOOL WinIsWindowVisible(HWND hwnd);   // this window and all its parents visible
PM_API BOOL WinEnableWindow(HWND hwnd, BOOL fNewEnabled);
PM_API BOOL WinIsWindowEnabled(HWND hwnd);
PM_API BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt);
// The child of hwndParent under the point (parent coordinates); with fChildren the deepest
// visible descendant. hwndParent itself when no child is there, null when outside.
PM_API HWND WinWindowFromPoint(HWND hwndParent, const POINTL* pptl, BOOL fChildren);

// ---------------------------------------------------------------------------------------
// Focus, activation and capture.

PM_API BOOL WinSetFocus(HWND hwndDesktop, HWND hwndFocus);
PM_API HWND WinQueryFocus(HWND hwndDesktop);
PM_API BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
PM_API HWND WinQueryActiveWindow(HWND hwndDesktop);
PM_API BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);   // null releases the capture
PM_API HWND WinQueryCapture(HWND hwndDesktop);

// ---------------------------------------------------------------------------------------
// Presentation parameters and system values.

PM_API BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
// Bytes copied into pAttrValue, 0 when neither attribute is set (here or, without
// QPF_NOINHERIT, on an owner or parent). *pidAttrTypeFound tells which one was found.
PM_API ULONG WinQueryPresParam(HWND hwnd, ULONG idAttrType1, ULONG idAttrType2, ULONG* pidAttrTypeFound,
                               ULONG cbAttrValueLen, PVOID pAttrValue, ULONG flOptions);
PM_API BOOL WinRemovePresParam(HWND hwnd, ULONG id);

PM_API LONG WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);
PM_API LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
PM_API HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fCopy);
PM_API BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
PM_API HPOINTER WinQueryPointer(HWND hwndDesktop);
PM_API BOOL WinQueryPointerPos(HWND hwndDesktop, POINTL* pptl);
PM_API BOOL WinAlarm(HWND hwndDesktop, ULONG rgfType);

// ---------------------------------------------------------------------------------------
// Timers. Periods below 10 ms run at 10 ms. Starting a running timer restarts it.
// With hwnd null the id is chosen by the layer and WM_TIMER goes to the queue (hwnd null).

PM_API ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
PM_API BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// ---------------------------------------------------------------------------------------
// Painting. WM_PAINT comes when nothing else is queued, once for all invalidations since
// the last paint. Windows are clipped to their parents, to their children with
// WS_CLIPCHILDREN / CS_CLIPCHILDREN, and to overlapping higher siblings with WS_CLIPSIBLINGS.

// fIncludeDescendants FALSE still invalidates children unless the window clips them.
PM_API BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeDescendants);
PM_API BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeDescendants);
PM_API BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prcl);   // FALSE when nothing is invalid
PM_API BOOL WinUpdateWindow(HWND hwnd);                   // paints the window and its children now
// A presentation space clipped to the update region, which becomes valid. hps must be null.
PM_API HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint);
PM_API BOOL WinEndPaint(HPS hps);
PM_API HPS WinGetPS(HWND hwnd);   // the visible part of the window
PM_API BOOL WinReleasePS(HPS hps);
