// Popup menus on a headless desktop: loading, item messages, the keyboard and the pointer,
// submenus, mnemonics, check marks on the screen, placement, and menus that end early.
#include <atomic>
#include <set>

#include "controls/menu/menu_data.h"
#include "message_log.h"
#include "pm/menu.h"
#include "ui_fixture.h"

// Global like its definition; declared inside the namespaces it would be another function.
BOOL RegisterControlTestResources();

namespace pm::test {
namespace {

// The usual way to pop up: kept on the screen in both directions, with both buttons and the
// keyboard choosing items.
constexpr ULONG kPopupFlags = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD;

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        OnUi([this] {
            RegisterControlTestResources();
            RegisterLogClass(WinInitialize(0));
            owner = CreateLogWindow(HWND_DESKTOP, 200, 300, 300, 200);
            WinSetActiveWindow(HWND_DESKTOP, owner);
            menu = WinLoadMenu(owner, 0, 300);
            // Kept from the start, because later tests still need the handle when the item that
            // owned the submenu has been deleted. It reads from menu, so the menu must be loaded
            // first.
            submenu = SubmenuOf(340);
        });
        Idle();
        Log().Clear();
    }

    HWND SubmenuOf(USHORT id) {
        MENUITEM item;
        WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item));
        return item.hwndSubMenu;
    }

    // Pops the menu up at a point of the owner; the call runs on until the menu closes.
    void PopUp(LONG x, LONG y, ULONG flags = kPopupFlags, HWND which = NULLHANDLE) {
        // Reset before the call starts; afterwards it becomes true when WinPopupMenu comes back,
        // which is how the tests tell a closed menu from a running one.
        returned = false;
        const HWND shown = which ? which : menu;
        // The arguments are captured by value because the call is still running after PopUp has
        // returned.
        StartOnUi([this, x, y, flags, shown] {
            result = WinPopupMenu(owner, owner, shown, x, y, 0, flags);
            returned = true;
        });
        Idle();
    }

    // The middle of an item on the screen (the menu holding it must be shown).
    POINTL ItemCentre(USHORT id) {
        POINTL centre{};
        // Runs on the UI thread because it reads the control's own data. The item is looked up in
        // submenus too, its rectangle is relative to the menu that holds it, and the mapping turns
        // the centre into a desktop point for the pointer.
        OnUi([&] {
            const ctl::ItemRef ref = ctl::FindItem(menu, id, true);
            ctl::MenuData* data = ctl::MenuDataOf(ref.menu);
            const RECTL r = ctl::MenuLayoutOf(ref.menu, *data).items[static_cast<std::size_t>(ref.index)];
            centre = {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
            WinMapWindowPoints(ref.menu, HWND_DESKTOP, &centre, 1);
        });
        return centre;
    }

    // Searches the submenus as well and answers with just the bits in the mask, so a result of 0
    // means that none of them is set.
    USHORT Attr(USHORT id, USHORT mask) {
        return static_cast<USHORT>(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(mask))));
    }

    // What the owner heard of the menu.
    std::vector<LoggedMessage> OwnerNews() {
        std::vector<LoggedMessage> news;
        for (const LoggedMessage& m : Log().Take()) {
            // The button press is kept so that a test can prove that the owner did not get it.
            if (m.hwnd == owner && (m.msg == WM_MENUEND || m.msg == WM_COMMAND || m.msg == WM_BUTTON1DOWN)) news.push_back(m);
        }
        return news;
    }

    // The id is that of the menu that ended: FID_MENU for the main menu, and for a submenu the id
    // of the item that opens it, such as 340.
    static Expected MenuEnd(HWND owner, ULONG id, HWND which) {
        return MsgP(owner, WM_MENUEND, MPFROMSHORT(static_cast<USHORT>(id)), MPFROMHWND(which));
    }
    static Expected Command(HWND owner, USHORT id, bool pointer) {
        return MsgP(owner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, pointer ? TRUE : FALSE));
    }

    HWND owner = NULLHANDLE;
    HWND menu = NULLHANDLE;
    HWND submenu = NULLHANDLE;
    // Written on the UI thread and read by the test's thread, hence atomic.
    std::atomic<BOOL> result{FALSE};
    std::atomic<bool> returned{false};
};

TEST_F(MenuTest, LoadedMenuHasTheResourceItemsAndStaysHidden) {
    EXPECT_EQ(WinQueryWindowUShort(menu, QWS_ID), FID_MENU);
    EXPECT_EQ(WinQueryWindow(menu, QW_OWNER), owner);
    EXPECT_FALSE(WinIsWindowVisible(menu));
    // Counts the top level; the items of the submenu are not among the 7.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, nullptr, nullptr)), 7);
    EXPECT_EQ(Attr(201, MIA_DISABLED), MIA_DISABLED);
    EXPECT_EQ(Attr(209, MIA_CHECKED | MIA_DISABLED), MIA_CHECKED);
    EXPECT_EQ(Attr(341, MIA_CHECKED), MIA_CHECKED);   // in the submenu
    // The same item with submenus not searched: it is not found, and the answer is 0 although the
    // item is checked.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(341, FALSE), MPFROMSHORT(MIA_CHECKED))), 0);
    ASSERT_NE(submenu, NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(submenu, QW_OWNER), menu);
    char text[32] = {};
    // The length leaves out the terminating zero: the tilde, four letters, the tab and the P make
    // 7.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(200, sizeof text), MPFROMP(text))), 7);
    EXPECT_STREQ(text, "~Play\tP");
    HWND missing = NULLHANDLE;
    OnUi([&] { missing = WinLoadMenu(owner, 0, 999); });
    EXPECT_EQ(missing, NULLHANDLE);
}

TEST_F(MenuTest, ItemMessagesFindItemsInSubmenusOnlyWhenAsked) {
    struct Case {
        const char* name;
        ULONG msg;
        MPARAM mp1;
        MPARAM mp2;
        LONG result;
    };
    // The cases run in order on one menu, and the checks after the loop depend on what they
    // changed. With 7 items the positions run from 0 to 6, so 5 is valid and 7 is out of range.
    const Case cases[] = {
        {"attr of a submenu item, submenus not searched", MM_SETITEMATTR, MPFROM2SHORT(342, FALSE),
         MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED), FALSE},
        {"attr of a submenu item, submenus searched", MM_SETITEMATTR, MPFROM2SHORT(342, TRUE),
         MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED), TRUE},
        {"only the masked bits change", MM_SETITEMATTR, MPFROM2SHORT(200, FALSE),
         MPFROM2SHORT(MIA_CHECKED | MIA_DISABLED, MIA_CHECKED), TRUE},
        {"unknown id", MM_SETITEMATTR, MPFROM2SHORT(999, TRUE), MPFROM2SHORT(MIA_CHECKED, 0), FALSE},
        {"text of a submenu item", MM_SETITEMTEXT, MPFROMSHORT(341), MPFROMP("Shown ~time"), TRUE},
        {"position of an id", MM_ITEMIDFROMPOSITION, MPFROMSHORT(5), nullptr, 206},
        {"position out of range", MM_ITEMIDFROMPOSITION, MPFROMSHORT(7), nullptr, MIT_ERROR},
        {"delete an unknown id", MM_DELETEITEM, MPFROM2SHORT(999, TRUE), nullptr, MIT_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, c.msg, c.mp1, c.mp2)), c.result);
    }
    EXPECT_EQ(Attr(342, MIA_CHECKED), MIA_CHECKED);
    // The mask named both bits but the value just the check mark, so the item is checked and not
    // disabled.
    EXPECT_EQ(Attr(200, MIA_CHECKED | MIA_DISABLED), MIA_CHECKED);
    char text[32] = {};
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(341, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "Shown ~time");

    // Inserting at a position moves the rest down; deleting a submenu item takes its menu along.
    MENUITEM item;
    item.iPosition = 1;
    item.id = 210;
    // The answer is the position taken. Item 201 moves from 1 to 2, and the menu now has 8 items,
    // so deleting one below leaves 7.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("~Pause"))), 1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), nullptr)), 210);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(2), nullptr)), 201);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(340, FALSE), nullptr)), 7);
    // Deleting the item destroyed the submenu's window too, so the handle is no longer valid.
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, submenu));
}

TEST_F(MenuTest, ArrowsSkipSeparatorsAndDisabledItemsAndEnterChooses) {
    PopUp(50, 150);
    EXPECT_TRUE(WinIsWindowVisible(menu));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), menu);
    // Opening highlights nothing; the first Down then goes to the first item.
    EXPECT_EQ(Attr(200, MIA_HILITED), 0);
    desktop.Key(VK_DOWN);
    Idle();
    EXPECT_EQ(Attr(200, MIA_HILITED), MIA_HILITED);
    desktop.Key(VK_DOWN);   // past the disabled Stop and the separator
    Idle();
    EXPECT_EQ(Attr(340, MIA_HILITED), MIA_HILITED);
    // Down leaves 340, then the three Ups go back to 340, on to 200 and round the top to 207.
    desktop.Key(VK_DOWN);
    desktop.Key(VK_UP);
    desktop.Key(VK_UP);
    desktop.Key(VK_UP);   // wraps round to the last item
    Idle();
    EXPECT_EQ(Attr(207, MIA_HILITED), MIA_HILITED);
    // From 207 one step up is 206, which Enter then chooses.
    desktop.Key(VK_UP);
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(result);
    EXPECT_FALSE(WinIsWindowVisible(menu));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(Attr(206, MIA_HILITED), 0);
    // The owner hears that the menu has ended before it gets the command.
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu), Command(owner, 206, false)}));
}

TEST_F(MenuTest, ClicksChooseEnabledItemsOnly) {
    PopUp(50, 150);
    // A click on a disabled item neither chooses nor closes; the menu keeps running.
    desktop.Click(ItemCentre(201).x, ItemCentre(201).y);   // disabled
    Idle();
    EXPECT_FALSE(returned);
    EXPECT_TRUE(WinIsWindowVisible(menu));
    // The position is taken while the menu is shown, since the lookup needs a visible menu.
    const POINTL previous = ItemCentre(206);
    desktop.Click(previous.x, previous.y, 2);   // button 2 chooses too (PU_MOUSEBUTTON2)
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu), Command(owner, 206, true)}));
}

TEST_F(MenuTest, ButtonsNotAskedForDoNotChoose) {
    PopUp(50, 150, PU_MOUSEBUTTON2 | PU_KEYBOARD);
    const POINTL exit = ItemCentre(207);
    // Button 1 is not among the flags, so a click on an enabled item has no effect, while button 2
    // on the same point chooses it.
    desktop.Click(exit.x, exit.y, 1);
    Idle();
    EXPECT_FALSE(returned);
    desktop.Click(exit.x, exit.y, 2);
    Idle();
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu), Command(owner, 207, true)}));
}

TEST_F(MenuTest, PressElsewhereClosesTheMenuAndIsSwallowed) {
    PopUp(50, 150);
    desktop.Click(450, 450);   // on the owner, outside the menu
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(WinIsWindowVisible(menu));
    // The list holds the end of the menu and nothing else: no command, and no button press
    // although the click was on the owner.
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu)}));
}

TEST_F(MenuTest, SubmenuOpensUnderThePointerAndWithTheKeys) {
    PopUp(50, 150);
    const POINTL time = ItemCentre(340);
    desktop.MoveTo(time.x, time.y);
    Idle();
    ASSERT_TRUE(WinIsWindowVisible(submenu));
    // The submenu opens to the right, and may overlap its parent by up to 4 pels.
    EXPECT_GE(ScreenRect(submenu).xLeft, ScreenRect(menu).xRight - 4);
    const POINTL remaining = ItemCentre(342);
    desktop.MoveTo(remaining.x, remaining.y);
    Idle();
    EXPECT_EQ(Attr(342, MIA_HILITED), MIA_HILITED);
    EXPECT_EQ(Attr(340, MIA_HILITED), MIA_HILITED);   // the way there stays lit
    // Back on another item of the main menu: the submenu closes.
    const POINTL play = ItemCentre(200);
    desktop.MoveTo(play.x, play.y);
    Idle();
    EXPECT_FALSE(WinIsWindowVisible(submenu));
    // Closing the submenu alone tells the owner about 340; the main menu is still running. Reading
    // the news here also empties the log for the part with the keys.
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, 340, submenu)}));

    // The pointer left the highlight on 200, so one Down is enough to reach 340.
    desktop.Key(VK_DOWN);   // to Time display
    desktop.Key(VK_RIGHT);
    Idle();
    EXPECT_TRUE(WinIsWindowVisible(submenu));
    EXPECT_EQ(Attr(341, MIA_HILITED), MIA_HILITED);
    desktop.Key(VK_LEFT);
    Idle();
    EXPECT_FALSE(WinIsWindowVisible(submenu));
    EXPECT_TRUE(WinIsWindowVisible(menu));
    // Left has put the user back on 340. Enter opens the submenu on 341, Down goes to 342, and the
    // second Enter chooses it.
    desktop.Key(VK_NEWLINE);   // Enter on a submenu item opens it
    desktop.Key(VK_DOWN);
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_TRUE(returned);
    // The first end comes from the Left key, the second from the choice. On a choice the menus end
    // from the inside out, and the command follows last.
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, 340, submenu), MenuEnd(owner, 340, submenu),
                                              MenuEnd(owner, FID_MENU, menu), Command(owner, 342, false)}));
}

TEST_F(MenuTest, EscapeClosesOneLevelAtATime) {
    PopUp(50, 150);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_RIGHT);
    Idle();
    EXPECT_TRUE(WinIsWindowVisible(submenu));
    desktop.Key(VK_ESC);
    Idle();
    EXPECT_FALSE(WinIsWindowVisible(submenu));
    EXPECT_FALSE(returned);
    desktop.Key(VK_ESC);
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, 340, submenu), MenuEnd(owner, FID_MENU, menu)}));
}

TEST_F(MenuTest, MnemonicsChooseTakeTurnsWhenSharedAndIgnoreDisabledItems) {
    // Placed second, so the items that share P are, from the top, 200, 210 and 206.
    MENUITEM item;
    item.iPosition = 1;
    item.id = 210;
    OnUi([&] { WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("~Pause")); });
    PopUp(50, 150);
    desktop.Key(0, 's');   // ~Stop is disabled
    // A shared mnemonic just moves the highlight, first to 200 and then to 210, and the menu stays
    // open. Upper and lower case count as the same key.
    desktop.Key(0, 'P');   // ~Play and ~Pause and ~Previous song share it: they take turns
    Idle();
    EXPECT_EQ(Attr(200, MIA_HILITED), MIA_HILITED);
    desktop.Key(0, 'p');
    Idle();
    EXPECT_EQ(Attr(210, MIA_HILITED), MIA_HILITED);
    EXPECT_FALSE(returned);
    // No other item has this mnemonic, so the key chooses at once, without Enter.
    desktop.Key(0, 'o');   // Random ~order is the only one
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu), Command(owner, 209, false)}));
}

TEST_F(MenuTest, PositionedOnAnItemWithItHighlighted) {
    returned = false;
    // Calls WinPopupMenu directly because PopUp passes 0 for the item, and this test needs 209
    // there.
    StartOnUi([this] {
        result = WinPopupMenu(owner, owner, menu, 150, 100, 209, kPopupFlags | PU_POSITIONONITEM | PU_SELECTITEM);
        returned = true;
    });
    Idle();
    EXPECT_EQ(Attr(209, MIA_HILITED), MIA_HILITED);
    const POINTL item = ItemCentre(209);
    // The owner's lower edge is at 300 and the point is 100 above it, so the item's centre must be
    // at 400. The menu also starts to the left of the point, which puts the point on the item.
    EXPECT_EQ(item.y, 300 + 100);
    EXPECT_LT(ScreenRect(menu).xLeft, 200 + 150);
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu), Command(owner, 209, false)}));
}

TEST_F(MenuTest, NoDismissSubmenuStaysOpenWhileItsItemsAreChosen) {
    // Set on the item that opens the submenu, and before the menu is shown.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(340, FALSE), MPFROM2SHORT(MIA_NODISMISS, MIA_NODISMISS));
    PopUp(50, 150);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_RIGHT);
    desktop.Key(VK_NEWLINE);   // Elapsed
    Idle();
    EXPECT_TRUE(WinIsWindowVisible(submenu));
    EXPECT_FALSE(returned);
    // A command without any WM_MENUEND: neither the submenu nor the main menu has closed.
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {Command(owner, 341, false)}));
    // One Escape for the submenu and one for the main menu.
    desktop.Key(VK_ESC);
    desktop.Key(VK_ESC);
    Idle();
    EXPECT_TRUE(returned);
}

TEST_F(MenuTest, WithoutKeyboardOnlyEscapeWorks) {
    PopUp(50, 150, PU_MOUSEBUTTON1);
    desktop.Key(VK_DOWN);
    desktop.Key(VK_NEWLINE);
    // Would choose 209 if the keyboard were allowed.
    desktop.Key(0, 'o');
    Idle();
    EXPECT_FALSE(returned);
    desktop.Key(VK_ESC);
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu)}));
}

// Pels of the item's check-mark column that differ from the menu's own colour.
int CheckMarkPels(const gpi::Surface& screen, const RECTL& menuRect, POINTL itemCentre) {
    const ULONG panel = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENU, 0));
    int marked = 0;
    // Looks at a strip 18 pels wide and 16 high around the item's centre, to the left of the text,
    // so the count can be at most 288.
    for (LONG x = menuRect.xLeft + 6; x < menuRect.xLeft + 24; ++x) {
        for (LONG y = itemCentre.y - 8; y < itemCentre.y + 8; ++y) {
            if ((screen.At(x, y) & 0xFFFFFF) != panel) ++marked;
        }
    }
    return marked;
}

TEST_F(MenuTest, CheckMarksFollowSetItemAttrWhileShown) {
    PopUp(50, 150);
    const RECTL r = ScreenRect(menu);
    const gpi::Surface before = Screen();
    EXPECT_GT(CheckMarkPels(before, r, ItemCentre(209)), 10);
    EXPECT_EQ(CheckMarkPels(before, r, ItemCentre(206)), 0);
    // The check mark is in the mask but not in the value, which clears it; the next call sets it
    // on another item.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(209, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(206, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    Idle();
    // A second picture is needed because the first one is a copy of the screen from before the
    // change. The rectangle of the menu is still good, as its size does not change.
    const gpi::Surface after = Screen();
    EXPECT_EQ(CheckMarkPels(after, r, ItemCentre(209)), 0);
    EXPECT_GT(CheckMarkPels(after, r, ItemCentre(206)), 10);
    desktop.Key(VK_ESC);
    Idle();
}

TEST_F(MenuTest, ConstrainedPopupStaysOnTheScreenAndReachesPastItsOwner) {
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    // The owner is at (200, 300), so this is the screen point (cx - 10, 10), where an
    // unconstrained menu would run off the screen.
    PopUp(cx - 210, -290);   // owner point near the lower-right corner of the screen
    const RECTL r = ScreenRect(menu);
    EXPECT_GE(r.xLeft, 0);
    EXPECT_LE(r.xRight, cx);
    EXPECT_GE(r.yBottom, 0);
    EXPECT_GT(r.xRight, ScreenRect(owner).xRight);   // a top-level window of its own
    desktop.Key(VK_ESC);
    Idle();
}

TEST_F(MenuTest, NewPopupReplacesTheRunningOneAndEndMenuModeCloses) {
    HWND second = NULLHANDLE;
    // Loaded from the same resource, so both menus have the same id and the expected messages tell
    // them apart by window handle.
    OnUi([&] { second = WinLoadMenu(owner, 0, 300); });
    PopUp(50, 150);
    std::atomic<bool> secondReturned{false};
    // The call captures locals by reference and must be over before the test returns;
    // MM_ENDMENUMODE below sees to that.
    StartOnUi([&] {
        WinPopupMenu(owner, owner, second, 100, 100, 0, kPopupFlags);
        secondReturned = true;
    });
    Idle();
    EXPECT_FALSE(WinIsWindowVisible(menu));
    EXPECT_TRUE(WinIsWindowVisible(second));
    EXPECT_FALSE(secondReturned);
    WinSendMsg(second, MM_ENDMENUMODE, nullptr, nullptr);
    Idle();
    EXPECT_TRUE(secondReturned);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(WinIsWindowVisible(second));
    EXPECT_TRUE(SequenceMatches(OwnerNews(), {MenuEnd(owner, FID_MENU, menu), MenuEnd(owner, FID_MENU, second)}));
}

TEST_F(MenuTest, MenuEndsWhenItsOwnerIsDestroyed) {
    PopUp(50, 150);
    // Destroyed while the menu is still running: the popup call has to return by itself and give
    // up the capture, or the pointer would stay tied to a menu that is gone.
    StartOnUi([&] { WinDestroyWindow(owner); });
    Idle();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(WinIsWindowVisible(menu));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(MenuTest, CaptureOfAMenuWithCheckedDisabledAndSubmenuItems) {
    WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(207), MPFROMP("E~xit\tAlt+F4"));
    PopUp(20, 190);
    const POINTL time = ItemCentre(340);
    desktop.MoveTo(time.x, time.y);
    Idle();
    const POINTL elapsed = ItemCentre(341);
    desktop.MoveTo(elapsed.x, elapsed.y);
    Idle();
    ASSERT_TRUE(WinIsWindowVisible(submenu));
    const ULONG hilite = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENUHILITEBGND, 0));
    // The point lies 8 pels inside the submenu's right edge at the height of the highlighted item,
    // so it should show the plain highlight colour.
    EXPECT_EQ(ScreenPixel(desktop, ScreenRect(submenu).xRight - 8, elapsed.y), hilite);
    EXPECT_TRUE(desktop.CaptureDesktop(CapturePath("popup_menu")));
    // Both levels are open, so it takes two Escapes to let the popup call return before the test
    // ends.
    desktop.Key(VK_ESC);
    desktop.Key(VK_ESC);
    Idle();
}

}  // namespace
}  // namespace pm::test
