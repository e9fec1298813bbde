// A framed window with every decoration, a popup menu, an accelerator table and a message
// box, for the end-to-end run on a real X server. It reports on stdout, one line each:
//   "ready <x> <y> <cx> <cy>"   the frame on the desktop (origin lower left), once shown
//   "size <cx> <cy>"            the client's new size
//   "command <id> <source>"     a WM_COMMAND that reached the client
//   "menuend <id>"              a menu closed
//   "checked <341> <342>"       the check marks of the time items after a command
//   "msgbox <answer>"           what the message box answered
//   "activate <0|1>"            the frame went inactive or active
//   "close"                     the client was asked to close (the program then ends)
//   "owned" / "owned closed"    the window the frame owns was opened / closed by a key
// Button 2 on the client opens the popup menu at the pointer; the key "m" shows the box, the
// key "o" opens a window owned by the frame, and any key in that window closes it again.
// The frame shows icon 1 of the resources (icon1.png of this folder).
#include <cstdio>

#include "pm/accel.h"
#include "pm/frame.h"
#include "pm/gpi.h"
#include "pm/menu.h"
#include "pm/msgbox.h"
#include "pm/resources.h"
#include "pm/win.h"

BOOL RegisterDemoResources();

namespace {

constexpr PCSZ kClientClass = "DecorationsDemoClient";
constexpr PCSZ kOwnedClass = "DecorationsDemoOwned";
constexpr ULONG kOwnedColour = 0x5A7A30;
HWND g_menu = NULLHANDLE;   // the client's popup menu, one per program

template <class... Args>
void Say(const char* format, Args... args) {
    std::printf(format, args...);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool Checked(USHORT id) {
    return LONGFROMMR(WinSendMsg(g_menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED))) != 0;
}

// The time items as the player has them: exactly one of 341 and 342 carries the mark.
void ChooseTime(USHORT id) {
    if (Checked(id)) return;
    for (const USHORT item : {USHORT{341}, USHORT{342}}) {
        WinSendMsg(g_menu, MM_SETITEMATTR, MPFROM2SHORT(item, TRUE), MPFROM2SHORT(MIA_CHECKED, Checked(item) ? 0 : MIA_CHECKED));
    }
}

void Paint(HWND hwnd, ULONG colour) {
    RECTL update;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, colour);
    WinEndPaint(hps);
}

MRESULT OwnedProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd, kOwnedColour); return nullptr;
    case WM_CHAR:
        if (!(CHARMSGFROMMP(mp1, mp2).fs & KC_KEYUP)) {
            WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
            Say("owned closed");
        }
        return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// A dialog-like window that belongs to `frame`, partly over it.
void OpenOwnedWindow(HWND frame) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    HWND client = NULLHANDLE;
    const HWND owned = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kOwnedClass, "Owned window", 0, 0, 0, &client);
    WinSetOwner(owned, frame);
    WinSetWindowPos(owned, HWND_TOP, 300, 350, 300, 120, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
    WinSetActiveWindow(HWND_DESKTOP, owned);   // and the keyboard with it
    Say("owned");
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd, 0x203040); return nullptr;
    case WM_SIZE: Say("size %d %d", SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)); return nullptr;
    case WM_BUTTON2CLICK: {
        const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
        WinPopupMenu(hwnd, hwnd, g_menu, x, y, 0, PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
        return MRFROMLONG(TRUE);
    }
    case WM_MENUEND: Say("menuend %d", SHORT1FROMMP(mp1)); return nullptr;
    case WM_ACTIVATE: Say("activate %d", SHORT1FROMMP(mp1)); return nullptr;
    case WM_COMMAND:
        Say("command %d %d", SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
        if (SHORT1FROMMP(mp1) == 341 || SHORT1FROMMP(mp1) == 342) {
            ChooseTime(SHORT1FROMMP(mp1));
            Say("checked %d %d", Checked(341) ? 1 : 0, Checked(342) ? 1 : 0);
        }
        return nullptr;
    case WM_CHAR: {
        const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
        if (!(key.fs & KC_KEYUP) && key.chr == 'm') {
            Say("msgbox %lu", static_cast<unsigned long>(WinMessageBox(HWND_DESKTOP, hwnd, "Update ID3/Tag info for Song title.mp3?",
                                                                "Update ID3/Tag info?", 0, MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE)));
        }
        if (!(key.fs & KC_KEYUP) && key.chr == 'o') OpenOwnedWindow(WinQueryWindow(hwnd, QW_PARENT));
        return MRFROMLONG(TRUE);
    }
    case WM_CLOSE:
        Say("close");
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main() {
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!RegisterDemoResources()) return 1;
    WinRegisterClass(hab, kClientClass, ClientProc, CS_SIZEREDRAW, 0);
    WinRegisterClass(hab, kOwnedClass, OwnedProc, 0, 0);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST | FCF_ICON;
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, "Playlist: \"Playlist.mpl\" - empty playlist",
                                          0, 0, 1, &client);
    g_menu = WinLoadMenu(client, 0, 300);
    WinSetAccelTable(hab, WinLoadAccelTable(hab, 0, 300), frame);
    WinSetWindowPos(frame, HWND_TOP, 100, 300, 420, 260, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, client);
    std::printf("ready 100 300 420 260\n");
    std::fflush(stdout);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
