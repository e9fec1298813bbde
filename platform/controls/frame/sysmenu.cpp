// The system-menu control: the icon at the left of the title row; pressing it opens the
// frame's system menu (Restore, Move, Size, Minimize, Maximize, Close) below it.
#include <memory>

#include "control_data.h"
#include "frame_classes.h"
#include "frame_parts.h"
#include "glyphs.h"
#include "paint.h"
#include "pm/frame.h"
#include "pm/menu.h"

namespace pm::ctl {
namespace {

constexpr LONG kIconSize = 16;

// The menu is built once with the control, reused for each opening and destroyed with the control.
struct SysMenuData {
    HWND menu = NULLHANDLE;
};

struct SysItem {
    USHORT command;
    PCSZ text;
};
// In display order. The entry without text becomes the separator above Close.
constexpr SysItem kItems[] = {
    {SC_RESTORE, "~Restore"}, {SC_MOVE, "~Move"},  {SC_SIZE, "~Size"}, {SC_MINIMIZE, "Mi~nimize"},
    {SC_MAXIMIZE, "Ma~ximize"}, {0, nullptr},      {SC_CLOSE, "~Close"},
};

HWND FrameOf(HWND hwnd) { return WinQueryWindow(hwnd, QW_PARENT); }

HWND BuildMenu(HWND frame) {
    const HWND menu = WinCreateMenu(frame, FID_SYSMENU);
    for (const SysItem& entry : kItems) {
        MENUITEM item;
        item.id = entry.command;
        // MIS_SYSCOMMAND makes a choice reach the owner, here the frame, as WM_SYSCOMMAND, the
        // same message the min/max buttons post. Both ways end in the same handling of the
        // command.
        item.afStyle = entry.text ? MIS_TEXT | MIS_SYSCOMMAND : MIS_SEPARATOR;
        WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(entry.text));
    }
    return menu;
}

void Enable(HWND menu, USHORT command, bool enabled) {
    // The second parameter holds mask and value: only the MIA_DISABLED bit changes, and other
    // attributes of the item stay as they are.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(command, FALSE), MPFROM2SHORT(MIA_DISABLED, enabled ? 0 : MIA_DISABLED));
}

// What the frame can do in its present state.
void PrepareItems(HWND frame, HWND menu) {
    const ULONG flags = FrameFlagsOf(frame);
    const bool minimized = FrameIsMinimized(frame), maximized = FrameIsMaximized(frame);
    // A maximized frame with a sizing border and both buttons offers Restore and Minimize, while
    // Move, Size and Maximize are disabled. Close is not touched here and so can be chosen in
    // every state.
    Enable(menu, SC_RESTORE, minimized || maximized);
    Enable(menu, SC_MOVE, !minimized && !maximized);
    Enable(menu, SC_SIZE, (flags & FCF_SIZEBORDER) && !minimized && !maximized);
    Enable(menu, SC_MINIMIZE, (flags & FCF_MINBUTTON) && !minimized);
    Enable(menu, SC_MAXIMIZE, (flags & FCF_MAXBUTTON) && !maximized);
}

void Paint(HWND hwnd) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const TitleColors colors = TitleColorsOf(FrameOf(hwnd));
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    Fill(paint.Ps(), r, colors.background);
    const LONG cx = (r.xLeft + r.xRight) / 2, cy = (r.yBottom + r.yTop) / 2;
    DrawWindowIcon(paint.Ps(), {cx - kIconSize / 2, cy - kIconSize / 2, cx + kIconSize / 2, cy + kIconSize / 2}, colors.text);
}

// Opened by a press: releasing the button over an item chooses it, as does a click.
MRESULT Open(HWND hwnd, const SysMenuData& data) {
    const HWND frame = FrameOf(hwnd);
    // Done at each opening, since the frame may have changed state or flags since the last one.
    PrepareItems(frame, data.menu);
    // The control's lower left corner, as y grows upwards. It is mapped because the menu is placed
    // in desktop coordinates.
    POINTL below{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &below, 1);
    WinPopupMenu(HWND_DESKTOP, frame, data.menu, below.x, below.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON1DOWN | PU_KEYBOARD);
    return MRFROMLONG(TRUE);
}

MRESULT SysMenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        auto data = std::make_unique<SysMenuData>();
        data->menu = BuildMenu(FrameOf(hwnd));
        // The menu is tested before data is moved from; the && guarantees that order. When either
        // step fails, TRUE stops the creation.
        return MRFROMLONG(data->menu && AttachData(hwnd, std::move(data)) ? FALSE : TRUE);
    }
    SysMenuData* data = DataOf<SysMenuData>(hwnd);
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // The frame's FID_SYSMENU child is this control, not a menu, so menu messages sent to it are
    // handed to the real one. Code that changes the system menu's items through that id works as
    // if it were the menu.
    if (msg >= MM_INSERTITEM && msg <= MM_ENDMENUMODE) return WinSendMsg(data->menu, msg, mp1, mp2);
    switch (msg) {
    // The menu was created with the frame as its owner, so it is destroyed here explicitly. The
    // detached data lives until the end of the statement, long enough to read the handle.
    case WM_DESTROY: WinDestroyWindow(DetachData<SysMenuData>(hwnd)->menu); return nullptr;
    case WM_PAINT: Paint(hwnd); return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK: return Open(hwnd, *data);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterSysMenuClass() { WinRegisterClass(NULLHANDLE, kSysMenuClass, SysMenuWndProc, 0, kControlWords); }

// Has to run before the first frame creates its controls, which are made by class name.
void RegisterFrameControlClasses() {
    RegisterTitleBarClass();
    RegisterSysMenuClass();
    RegisterMinMaxClass();
}

}  // namespace pm::ctl
