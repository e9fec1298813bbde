// Combo boxes: the drop-down list as a window of its own, choosing by pointer and keys, the
// entry field's text, the forwarded list messages, and what the owner hears.
#include "dialog_fixture.h"
#include "dialog_ids.h"
#include "pm/combobox.h"

namespace pm::test {
namespace {

class ComboBox : public DialogTest {
protected:
    void SetUp() override {
        OnUi([&] {
            dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr);
            WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
            WinSetActiveWindow(HWND_DESKTOP, dialog);
        });
        Idle();
        genre = WinWindowFromID(dialog, kGenreCombo);
        kind = WinWindowFromID(dialog, kKindCombo);
        for (const char* g : {"Rock", "Jazz", "Blues", "Classical", "Pop", "Ambient", "Techno", "Folk", "Reggae", "Soul"}) {
            Insert(genre, g, LIT_SORTASCENDING);
        }
        Insert(genre, "None", 0);
        for (const char* k : {"Album", "Single", "Live"}) Insert(kind, k);
        Idle();
        Events().Take();
    }
    static int Insert(HWND combo, const char* text, SHORT where = LIT_END) {
        return LONGFROMMR(WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP(text)));
    }
    static int Selected(HWND combo) {
        return LONGFROMMR(WinSendMsg(combo, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
    }
    static bool Dropped(HWND combo) { return BOOLFROMMP(WinSendMsg(combo, CBM_ISLISTSHOWING, nullptr, nullptr)); }
    // The drop-down list: the shown window on the desktop owned by the combo box.
    static HWND DropList(HWND combo) {
        for (HWND w = WinQueryWindow(HWND_DESKTOP, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
            if (WinQueryWindow(w, QW_OWNER) == combo) return w;
        }
        return NULLHANDLE;
    }
    void ClickButton(HWND combo) {
        SWP swp;
        WinQueryWindowPos(combo, &swp);
        ClickAt(combo, swp.cx - 6, swp.cy / 2);
        desktop.Advance(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 1);
    }

    HWND dialog = NULLHANDLE, genre = NULLHANDLE, kind = NULLHANDLE;
};

TEST_F(ComboBox, TemplateHeightBecomesTheListAndTheListReachesPastTheDialog) {
    SWP combo, frame;
    WinQueryWindowPos(genre, &combo);
    WinQueryWindowPos(dialog, &frame);
    POINTL top{50, 114};   // the template's top edge of the combo box
    WinMapDlgPoints(dialog, &top, 1, TRUE);
    EXPECT_EQ(combo.y + combo.cy, top.y);
    EXPECT_LT(combo.cy, 30);
    ClickButton(genre);
    ASSERT_TRUE(Dropped(genre));
    const HWND list = DropList(genre);
    ASSERT_NE(list, NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(list, QW_PARENT), HWND_DESKTOP);
    SWP dropped;
    WinQueryWindowPos(list, &dropped);
    const POINTL corner = OnDesktop(genre, 0, 0);
    EXPECT_EQ(dropped.x, corner.x);
    EXPECT_EQ(dropped.y + dropped.cy, corner.y);
    // The focus stayed in the combo box's entry field; the dialog stayed active.
    EXPECT_EQ(WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT), genre);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dialog);
    EXPECT_EQ(Events().TakeOf(kGenreCombo).back(), Control(kGenreCombo, CBN_SHOWLIST));
}

TEST_F(ComboBox, ClickOnAnItemChoosesItAndCloses) {
    ClickButton(genre);
    const HWND list = DropList(genre);
    // The third row: "Ambient", "Blues" after "None" at the top.
    const POINTL third = ListRowPoint(list, 2, 2);
    desktop.Click(third.x, third.y);
    Idle();
    EXPECT_FALSE(Dropped(genre));
    EXPECT_FALSE(WinIsWindowVisible(list));
    EXPECT_EQ(TextOf(genre), "Blues");
    EXPECT_EQ(Selected(genre), 2);
    const auto events = Events().TakeOf(kGenreCombo);
    EXPECT_EQ(events, (std::vector<Event>{Control(kGenreCombo, CBN_SHOWLIST), Control(kGenreCombo, CBN_EFCHANGE),
                                          Control(kGenreCombo, CBN_LBSELECT), Control(kGenreCombo, CBN_ENTER)}));
}

// The dropped list holds the capture; its scroll bar takes a press from it and gives the
// capture back, so the list stays down and scrolls.
TEST_F(ComboBox, TheDroppedListScrollsByItsBar) {
    ClickButton(genre);
    const HWND list = DropList(genre);
    SWP swp;
    WinQueryWindowPos(list, &swp);
    const LONG arrow = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    const POINTL down = OnDesktop(list, swp.cx - 1 - arrow / 2, 1 + arrow / 2);
    desktop.Click(down.x, down.y);
    Idle();
    EXPECT_TRUE(Dropped(genre));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)), 1);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), list);
    const POINTL first = ListRowPoint(list, 0, 2);
    desktop.Click(first.x, first.y);
    Idle();
    EXPECT_FALSE(Dropped(genre));
    EXPECT_EQ(TextOf(genre), "Ambient");
}

TEST_F(ComboBox, TheDroppedListScrollsWithTheWheelAndStaysDown) {
    ClickButton(genre);
    const HWND list = DropList(genre);
    const POINTL over = ListRowPoint(list, 0, 1);
    desktop.Wheel(over.x, over.y, -1);
    Idle();
    EXPECT_TRUE(Dropped(genre));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)), 3);
}

TEST_F(ComboBox, PressOutsideClosesWithoutChoosing) {
    WinSetWindowText(genre, "jazz");
    ClickButton(genre);
    EXPECT_EQ(Selected(genre), 5);   // the list follows the typed text, whatever its case
    const POINTL away = OnDesktop(dialog, 5, 5);
    desktop.Click(away.x, away.y);
    Idle();
    EXPECT_FALSE(Dropped(genre));
    EXPECT_EQ(TextOf(genre), "jazz");   // the typed text stays as typed
    EXPECT_TRUE(WinIsWindow(NULLHANDLE, dialog));
}

TEST_F(ComboBox, KeysStepDropChooseAndEscapeClosesOnlyTheList) {
    Key(VK_TAB);
    Key(VK_TAB);   // the genre field
    ASSERT_EQ(WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT), genre);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(TextOf(genre), "Ambient");
    Key(VK_DOWN, KC_ALT);
    EXPECT_TRUE(Dropped(genre));
    Key(VK_DOWN);
    Key(VK_NEWLINE);
    EXPECT_FALSE(Dropped(genre));
    EXPECT_EQ(TextOf(genre), "Blues");
    EXPECT_TRUE(WinIsWindowVisible(dialog));   // Enter went to the list, not the OK button
    Key(VK_F4);
    EXPECT_TRUE(Dropped(genre));
    Key(VK_ESC);
    EXPECT_FALSE(Dropped(genre));
    EXPECT_TRUE(WinIsWindowVisible(dialog));
    // Typing edits the text and tells the owner.
    desktop.Type("s");
    Idle();
    EXPECT_EQ(Events().TakeOf(kGenreCombo).back(), Control(kGenreCombo, CBN_EFCHANGE));
    // Leaving the combo box closes a dropped list.
    Key(VK_F4);
    Key(VK_TAB);
    EXPECT_FALSE(Dropped(genre));
}

TEST_F(ComboBox, DropDownListShowsTheSelectedItemAndFindsByLetter) {
    EXPECT_EQ(TextOf(kind), "");
    WinSetWindowText(kind, "live");
    EXPECT_EQ(Selected(kind), 2);
    EXPECT_EQ(TextOf(kind), "Live");
    Click(kind);
    EXPECT_TRUE(Dropped(kind));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), kind);
    Key(VK_ESC);
    desktop.Type("s");
    Idle();
    EXPECT_EQ(TextOf(kind), "Single");
    Key(VK_UP);
    EXPECT_EQ(TextOf(kind), "Album");
    EXPECT_EQ(Events().TakeOf(kKindCombo).back(), Control(kKindCombo, CBN_LBSELECT));
    // The dialog manager passes over it with Tab like any control.
    Key(VK_TAB);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, kSongList));
}

TEST_F(ComboBox, SimpleComboShowsItsListAndReportsEnter) {
    HWND pick = NULLHANDLE;
    OnUi([&] { pick = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kPickDialog, nullptr); });
    Idle();
    const HWND simple = WinWindowFromID(pick, kSimpleCombo);
    for (const char* t : {"one", "two", "three"}) Insert(simple, t);
    EXPECT_TRUE(Dropped(simple));
    const HWND list = WinWindowFromID(simple, CBID_LIST);
    ASSERT_NE(list, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(list));
    const POINTL second = ListRowPoint(list, 1, 2);
    desktop.DoubleClick(second.x, second.y);
    Idle();
    EXPECT_EQ(TextOf(simple), "two");
    EXPECT_EQ(Events().TakeOf(kSimpleCombo).back(), Control(kSimpleCombo, CBN_ENTER));
}

TEST_F(ComboBox, DestroyedWithItsDialogTakesTheDropList) {
    ClickButton(genre);
    const HWND list = DropList(genre);
    ASSERT_NE(list, NULLHANDLE);
    OnUi([&] { WinDestroyWindow(dialog); });
    Idle();
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, list));
}

}  // namespace
}  // namespace pm::test
