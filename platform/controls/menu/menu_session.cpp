/*
 * Runs popup menus as a modal session on the caller's thread. RunPopupMenu builds a MenuSession on
 * the stack; Open places and shows the root menu and takes the pointer capture, and Run then feeds
 * keys and mouse messages through Filter until a choice is made, the session is dismissed or its
 * conditions no longer hold. The open menus form a chain from the root to the deepest submenu, and
 * hit-testing, keys and closing all work on that chain. The menus come down before the final
 * choice is posted to the owner. Sessions of one thread are linked, so an inner one can find those
 * it replaced.
 */
#include "menu_session.h"

#include <array>
#include <optional>
#include <vector>

#include "menu_data.h"
#include "menu_placement.h"
#include "menu_text.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

// What the owner will be told: the item's id, whether it goes out as WM_SYSCOMMAND or WM_COMMAND,
// and whether the pointer made the choice.
struct Choice {
    USHORT id = 0;
    bool system = false;
    bool pointer = false;
};

struct Hit {
    int level = -1;   // index in the chain, -1: outside every open menu
    int item = -1;    // -1: on no item (border, padding)
};

RECTL ScreenRect() { return {0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)}; }

// Menu windows are children of the desktop, so their position is already in desktop coordinates.
// On failure the rectangle is empty and HitTest finds no point in it.
RECTL DesktopRectOf(HWND hwnd) {
    SWP swp;
    if (!WinQueryWindowPos(hwnd, &swp)) return {};
    return {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
}

void ShowAt(HWND menu, const RECTL& r) {
    WinSetWindowPos(menu, HWND_TOP, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
}

// The next item of the menu that the user can highlight, from `from` in steps of `step`
// (wrapping around); -1 when there is none.
int NextSelectable(const MenuData& data, int from, int step) {
    const int n = static_cast<int>(data.items.size());
    for (int k = 1; k <= n; ++k) {
        // The second `+ n` and `%` keep the index from going negative: with 4 items, from 0 in
        // steps of -1, (-1 % 4 + 4) % 4 is 3. The start item itself is tried last, at k = n.
        const int i = ((from + step * k) % n + n) % n;
        if (data.items[static_cast<std::size_t>(i)].Selectable()) return i;
    }
    return -1;
}

class MenuSession;
// The innermost session of this thread. Each session remembers the one before it and restores it
// when destroyed, so sessions must end in reverse order of their start.
thread_local MenuSession* t_running = nullptr;

class MenuSession {
public:
    MenuSession(HWND owner, HWND root, ULONG fs) : owner_(owner), fs_(fs), outer_(t_running) {
        chain_.push_back(root);
        // A button already down when the menu opens may choose on its release, without a press
        // inside the menu first.
        heldAtStart_[0] = (fs & PU_MOUSEBUTTON1DOWN) != 0;
        heldAtStart_[1] = (fs & PU_MOUSEBUTTON2DOWN) != 0;
        t_running = this;
    }
    ~MenuSession() { t_running = outer_; }
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    // Returns false if the root is no menu or the point cannot be mapped; nothing has been shown
    // or captured by then.
    bool Open(HWND parent, LONG x, LONG y, LONG idItem) {
        const HWND root = chain_.front();
        MenuData* data = MenuDataOf(root);
        if (!data) return false;
        POINTL p{x, y};
        if (!WinMapWindowPoints(parent, HWND_DESKTOP, &p, 1)) return false;
        const MenuLayout& layout = MenuLayoutOf(root, *data);
        PopupRequest request{p, layout.size, (fs_ & PU_HCONSTRAIN) != 0, (fs_ & PU_VCONSTRAIN) != 0};
        const ItemRef item = FindItem(root, static_cast<USHORT>(idItem), false);
        if ((fs_ & PU_POSITIONONITEM) && item) {
            const RECTL& r = layout.items[static_cast<std::size_t>(item.index)];
            request.onItem = true;
            request.itemLeft = r.xLeft;
            // Measured downward from the top edge: in a menu 63 high, a row from 35 to 59 has its
            // middle at 47, which gives 16.
            request.itemMiddleFromTop = layout.size.cy - (r.yBottom + r.yTop) / 2;
        }
        // Drops a highlight set before the menu was opened; a new one is set below only when
        // PU_SELECTITEM asks for it.
        data->hilite = -1;
        ShowAt(root, PlacePopup(request, ScreenRect()));
        if ((fs_ & PU_SELECTITEM) && item && data->items[static_cast<std::size_t>(item.index)].Selectable()) {
            SetHilite(root, item.index);
        }
        // StillValid treats loss of this capture, or a change of the active window noted next, as
        // the end of the session.
        WinSetCapture(HWND_DESKTOP, root);
        activeAtStart_ = WinQueryActiveWindow(HWND_DESKTOP);
        return true;
    }

    void Run(HAB hab) {
        const win::InputGrab grab;
        win::RunModalLoop(
            hab, [this] { return ended_ || !StillValid(); }, [this](QMSG& qmsg) { return Filter(qmsg); });
        // Closing first means the owner has received WM_MENUEND for each menu before the command
        // is posted. After Dismiss this call does nothing.
        Close();
        // The owner may have been destroyed in the loop or while handling WM_MENUEND.
        if (choice_ && WinIsWindow(NULLHANDLE, owner_)) PostChoice(*choice_);
    }

    // Ends the session without a choice and takes the menus down at once. The loop is woken,
    // as this may come from a message sent by another thread while the loop waits.
    void Dismiss() {
        ended_ = true;
        Close();
        WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
    }

    bool Shows(HWND menu) const { return std::find(chain_.begin(), chain_.end(), menu) != chain_.end(); }
    MenuSession* Outer() const { return outer_; }

private:
    HWND Root() const { return chain_.front(); }

    bool StillValid() const {
        return WinIsWindow(NULLHANDLE, Root()) && WinIsWindow(NULLHANDLE, owner_) &&
               WinQueryCapture(HWND_DESKTOP) == Root() && WinQueryActiveWindow(HWND_DESKTOP) == activeAtStart_;
    }

    // Returns true for the messages the session takes itself. That covers all keyboard messages,
    // key releases included, though only presses act.
    bool Filter(QMSG& qmsg) {
        if (qmsg.msg == WM_CHAR) {
            const CHARMSG key = CHARMSGFROMMP(qmsg.mp1, qmsg.mp2);
            if (!(key.fs & KC_KEYUP)) OnKey(key);
            return true;
        }
        if (!win::IsMouseMessage(qmsg.msg)) return false;
        // The coordinates are signed: with the capture set, a point left of or below the window is
        // negative, and without the cast it would read as a large positive number.
        POINTL p{static_cast<SHORT>(SHORT1FROMMP(qmsg.mp1)), static_cast<SHORT>(SHORT2FROMMP(qmsg.mp1))};
        WinMapWindowPoints(qmsg.hwnd, HWND_DESKTOP, &p, 1);
        OnMouse(qmsg.msg, p);
        return true;
    }

    // ---- Pointer --------------------------------------------------------------------------

    Hit HitTest(POINTL p) {
        // Starts at the deepest menu, because a submenu overlaps its parent and lies on top of it.
        for (int level = static_cast<int>(chain_.size()) - 1; level >= 0; --level) {
            const HWND menu = chain_[static_cast<std::size_t>(level)];
            const RECTL r = DesktopRectOf(menu);
            if (p.x < r.xLeft || p.x >= r.xRight || p.y < r.yBottom || p.y >= r.yTop) continue;
            MenuData* data = MenuDataOf(menu);
            if (!data) return {};
            // ItemAt expects menu coordinates, so the menu's lower left corner is subtracted.
            return {level, ItemAt(MenuLayoutOf(menu, *data), {p.x - r.xLeft, p.y - r.yBottom})};
        }
        return {};
    }

    static int ButtonOf(ULONG msg) {
        switch (msg) {
        case WM_BUTTON1DOWN: case WM_BUTTON1DBLCLK: case WM_BUTTON1UP: return 1;
        case WM_BUTTON2DOWN: case WM_BUTTON2DBLCLK: case WM_BUTTON2UP: return 2;
        case WM_BUTTON3DOWN: case WM_BUTTON3DBLCLK: case WM_BUTTON3UP: return 3;
        default: return 0;
        }
    }

    // With no button flags given, button 1 alone chooses; otherwise exactly the buttons named do.
    bool ButtonChooses(int button) const {
        const ULONG all = PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_MOUSEBUTTON3;
        if (!(fs_ & all)) return button == 1;
        return (fs_ & (button == 1 ? PU_MOUSEBUTTON1 : button == 2 ? PU_MOUSEBUTTON2 : PU_MOUSEBUTTON3)) != 0;
    }

    void OnMouse(ULONG msg, POINTL p) {
        const Hit hit = HitTest(p);
        const int button = ButtonOf(msg);
        if (msg == WM_MOUSEMOVE) {
            PointAt(hit);
        } else if (msg == WM_BUTTON1DOWN || msg == WM_BUTTON2DOWN || msg == WM_BUTTON3DOWN || msg == WM_BUTTON1DBLCLK ||
                   msg == WM_BUTTON2DBLCLK || msg == WM_BUTTON3DBLCLK) {
            if (hit.level < 0) {
                Dismiss();   // a press anywhere else closes the menu
                return;
            }
            pressedInside_[static_cast<std::size_t>(button - 1)] = true;
            PointAt(hit);
        } else if (button != 0) {
            auto& pressed = pressedInside_[static_cast<std::size_t>(button - 1)];
            // A release counts only if its press was inside a menu or the button was held when the
            // popup opened. For a popup opened with PU_MOUSEBUTTON2DOWN, the first release of
            // button 2 over an item can choose it, provided button 2 may choose. Both marks are
            // then cleared, so each press is good for one release.
            const bool counts = pressed || (button <= 2 && heldAtStart_[static_cast<std::size_t>(button - 1)]);
            pressed = false;
            if (button <= 2) heldAtStart_[static_cast<std::size_t>(button - 1)] = false;
            if (counts && ButtonChooses(button) && hit.level >= 0 && hit.item >= 0) Activate(hit.level, hit.item, true);
        }
    }

    // The pointer rests on a menu: highlight the item there and open its submenu.
    void PointAt(const Hit& hit) {
        if (hit.level < 0) {
            // Off the menus: the deepest menu lets go of its highlight, unless it leads on.
            const HWND deepest = chain_.back();
            if (MenuData* data = MenuDataOf(deepest)) {
                if (data->hilite >= 0 && !data->items[static_cast<std::size_t>(data->hilite)].Submenu()) SetHilite(deepest, -1);
            }
            return;
        }
        const HWND menu = chain_[static_cast<std::size_t>(hit.level)];
        MenuData* data = MenuDataOf(menu);
        if (!data) return;
        // True when the pointer is back on the item whose submenu is open. That submenu stays as
        // it is and only deeper ones close, which avoids closing and reopening it on every move.
        const bool onOpenParent = hit.level + 1 < static_cast<int>(chain_.size()) && hit.item == data->hilite && hit.item >= 0;
        if (onOpenParent) {
            CloseAbove(hit.level + 1);
            return;
        }
        // Submenus of the previously highlighted item must go before the highlight moves, since
        // the chain relies on each parent's highlight to tell which item opened the next level.
        CloseAbove(hit.level);
        const bool selectable = hit.item >= 0 && data->items[static_cast<std::size_t>(hit.item)].Selectable();
        SetHilite(menu, selectable ? hit.item : -1);
        if (selectable && data->items[static_cast<std::size_t>(hit.item)].Submenu()) OpenSubmenu(hit.level, false);
    }

    // ---- Keyboard -------------------------------------------------------------------------

    void OnKey(const CHARMSG& key) {
        // Keys always go to the deepest open menu.
        const int level = static_cast<int>(chain_.size()) - 1;
        const HWND menu = chain_.back();
        MenuData* data = MenuDataOf(menu);
        if (!data) return;
        // Handled before the PU_KEYBOARD check, so Escape works even in a menu opened without
        // keyboard use. It closes one level at a time and ends the session at the root.
        if ((key.fs & KC_VIRTUALKEY) && key.vkey == VK_ESC) {
            if (level > 0) {
                CloseAbove(level - 1);
            } else {
                Dismiss();
            }
            return;
        }
        if (!(fs_ & PU_KEYBOARD)) return;
        if (key.fs & KC_VIRTUALKEY) {
            switch (key.vkey) {
            // With nothing highlighted, Down starts from -1 and reaches item 0 first, while Up
            // starts from 0 and wraps to the last item.
            case VK_DOWN: SetHilite(menu, NextSelectable(*data, data->hilite < 0 ? -1 : data->hilite, 1)); return;
            case VK_UP: SetHilite(menu, NextSelectable(*data, data->hilite < 0 ? 0 : data->hilite, -1)); return;
            case VK_HOME: SetHilite(menu, NextSelectable(*data, -1, 1)); return;
            case VK_END: SetHilite(menu, NextSelectable(*data, 0, -1)); return;
            case VK_RIGHT:
                if (data->hilite >= 0 && data->items[static_cast<std::size_t>(data->hilite)].Submenu()) OpenSubmenu(level, true);
                return;
            case VK_LEFT:
                if (level > 0) CloseAbove(level - 1);
                return;
            case VK_NEWLINE:
            case VK_ENTER:
                if (data->hilite >= 0) Activate(level, data->hilite, false);
                return;
            default: break;
            }
        }
        // Reached by plain characters and by virtual keys not handled above that also carry a
        // character. Combinations with Ctrl are ignored.
        if (key.chr != 0 && !(key.fs & KC_CTRL)) OnMnemonic(level, FoldCase(key.chr));
    }

    // A typed character: the one item with that mnemonic is chosen; several take turns.
    void OnMnemonic(int level, char32_t typed) {
        const HWND menu = chain_[static_cast<std::size_t>(level)];
        MenuData& data = *MenuDataOf(menu);
        std::vector<int> matches;
        for (std::size_t i = 0; i < data.items.size(); ++i) {
            const MenuEntry& entry = data.items[i];
            if (entry.Selectable() && MnemonicOf(SplitItemText(entry.text).label) == typed) matches.push_back(static_cast<int>(i));
        }
        if (matches.empty()) return;
        if (matches.size() == 1) {
            SetHilite(menu, matches.front());
            Activate(level, matches.front(), false);
            return;
        }
        // `matches` is in ascending order, as the search needs. With matches 1, 4 and 6, a
        // highlight on 4 moves to 6, and one on 6 wraps to 1; with no highlight (-1) the first
        // match is taken.
        const auto after = std::upper_bound(matches.begin(), matches.end(), data.hilite);
        SetHilite(menu, after == matches.end() ? matches.front() : *after);
    }

    // ---- Opening, closing, choosing -------------------------------------------------------

    // Opens the submenu of the highlighted item of chain_[level].
    void OpenSubmenu(int level, bool selectFirst) {
        const HWND parent = chain_[static_cast<std::size_t>(level)];
        MenuData* parentData = MenuDataOf(parent);
        if (!parentData || parentData->hilite < 0) return;
        const HWND submenu = parentData->items[static_cast<std::size_t>(parentData->hilite)].Submenu();
        MenuData* data = MenuDataOf(submenu);
        // A menu already in the chain is not opened again, so no window appears there twice.
        if (!data || Shows(submenu)) return;
        const MenuLayout& parentLayout = MenuLayoutOf(parent, *parentData);
        const MenuLayout& layout = MenuLayoutOf(submenu, *data);
        const RECTL parentRect = DesktopRectOf(parent);
        RECTL item = parentLayout.items[static_cast<std::size_t>(parentData->hilite)];
        // Moves the row from menu to desktop coordinates, which PlaceSubmenu works in.
        item = {item.xLeft + parentRect.xLeft, item.yBottom + parentRect.yBottom, item.xRight + parentRect.xLeft,
                item.yTop + parentRect.yBottom};
        // The border and padding above the first row: height 63 with the row's top at 59 gives 4.
        // PlaceSubmenu raises the submenu by this much so that its first row is level with the
        // parent's.
        const LONG firstItemFromTop = layout.items.empty() ? 0 : layout.size.cy - layout.items.front().yTop;
        data->hilite = -1;
        ShowAt(submenu, PlaceSubmenu(parentRect, item, layout.size, firstItemFromTop, ScreenRect()));
        chain_.push_back(submenu);
        // Opened by keyboard, the submenu starts with a highlighted item; opened by pointer, it
        // waits for the pointer.
        if (selectFirst) SetHilite(submenu, NextSelectable(*data, -1, 1));
    }

    // Closes the menus above chain_[level].
    void CloseAbove(int level) {
        while (static_cast<int>(chain_.size()) > level + 1) {
            const HWND menu = chain_.back();
            // Removed from the chain before TakeDown sends WM_MENUEND, so an owner that ends menu
            // mode in response no longer finds this menu shown. Level -1 empties the chain, root
            // included.
            chain_.pop_back();
            TakeDown(menu);
        }
    }

    void TakeDown(HWND menu) {
        SetHilite(menu, -1);
        WinShowWindow(menu, FALSE);
        // The message is sent, not posted, so the owner handles it before the next menu comes
        // down. It carries the menu's window id and handle.
        if (WinIsWindow(NULLHANDLE, owner_)) {
            WinSendMsg(owner_, WM_MENUEND, MPFROMSHORT(WinQueryWindowUShort(menu, QWS_ID)), MPFROMHWND(menu));
        }
    }

    // The user picked item `index` of chain_[level]: a submenu opens, an item is chosen.
    void Activate(int level, int index, bool pointer) {
        const HWND menu = chain_[static_cast<std::size_t>(level)];
        MenuData* data = MenuDataOf(menu);
        if (!data) return;
        const MenuEntry& entry = data->items[static_cast<std::size_t>(index)];
        if (!entry.Selectable()) return;
        if (entry.Submenu()) {
            SetHilite(menu, index);
            OpenSubmenu(level, !pointer);
            return;
        }
        const Choice choice{entry.item.id, (entry.item.afStyle & MIS_SYSCOMMAND) != 0, pointer};
        // The choice is posted at once and the session goes on, so the user can pick several items
        // in a row. The root has no parent item and cannot stay open this way.
        if (level > 0 && StaysOpen(level)) {
            PostChoice(choice);
            return;
        }
        choice_ = choice;
        ended_ = true;
    }

    // Whether the item that opened chain_[level] asks its submenu to stay open on a choice.
    bool StaysOpen(int level) const {
        // The highlight of the level above marks the item that opened this one, which is why it
        // must not change while its submenu is open.
        const MenuData* parent = MenuDataOf(chain_[static_cast<std::size_t>(level - 1)]);
        return parent && parent->hilite >= 0 &&
               (parent->items[static_cast<std::size_t>(parent->hilite)].item.afAttribute & MIA_NODISMISS) != 0;
    }

    void PostChoice(const Choice& choice) {
        WinPostMsg(owner_, choice.system ? WM_SYSCOMMAND : WM_COMMAND, MPFROMSHORT(choice.id),
                   MPFROM2SHORT(CMDSRC_MENU, choice.pointer ? TRUE : FALSE));
    }

    // Takes every menu down (deepest first), releases the pointer; once.
    void Close() {
        // Both Dismiss and Run call this, and the owner must get WM_MENUEND only once per menu.
        if (closed_) return;
        closed_ = true;
        // Must come before CloseAbove, which empties the chain that Root reads. A capture taken by
        // another window in the meantime is left alone.
        if (WinQueryCapture(HWND_DESKTOP) == Root()) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        CloseAbove(-1);
        win::ReturnKeyboardToActiveWindow();
    }

    HWND owner_;
    ULONG fs_;
    MenuSession* outer_;
    std::vector<HWND> chain_;   // open menus, the root first
    HWND activeAtStart_ = NULLHANDLE;
    // Indexed by button number minus one; `heldAtStart_` covers only buttons 1 and 2.
    std::array<bool, 3> pressedInside_{};
    std::array<bool, 2> heldAtStart_{};
    std::optional<Choice> choice_;
    bool ended_ = false;
    bool closed_ = false;
};

}  // namespace

// Returns FALSE when the menu could not be opened. TRUE means that the session ran, whether or not
// anything was chosen.
BOOL RunPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG idItem, ULONG fs) {
    const HAB hab = WinQueryAnchorBlock(menu);
    if (!MenuDataOf(menu) || !WinIsWindow(NULLHANDLE, owner) || !hab) return FALSE;
    // A popup asked for while another runs replaces it.
    if (t_running) t_running->Dismiss();
    WinSetOwner(menu, owner);
    MenuSession session(owner, menu, fs);
    if (!session.Open(parent ? parent : HWND_DESKTOP, x, y, idItem)) {
        // Marks the session closed and sends WM_MENUEND for the root, though it was never shown.
        session.Dismiss();
        return FALSE;
    }
    session.Run(hab);
    return TRUE;
}

void EndMenuSession(HWND menu) {
    // Walks outward through all sessions of this thread and dismisses those whose chain contains
    // the menu, whether it is the root or an open submenu.
    for (MenuSession* s = t_running; s; s = s->Outer()) {
        if (s->Shows(menu)) s->Dismiss();
    }
}

}  // namespace pm::ctl

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs) {
    return pm::ctl::RunPopupMenu(hwndParent, hwndOwner, hwndMenu, x, y, idItem, fs);
}
