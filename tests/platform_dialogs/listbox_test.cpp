// List boxes: the item model, the LM_ messages, selection by pointer and keys in each of the
// three selection styles, the scroll bar, and what the owner hears.
#include "controls/listbox/list_model.h"
#include "dialog_fixture.h"
#include "dialog_ids.h"
#include "pm/listbox.h"

namespace pm::test {
namespace {

using ctl::ListModel;

// Copies the texts out in index order, so that one comparison checks both what the model holds and
// how it is arranged.
std::vector<std::string> Texts(const ListModel& model) {
    std::vector<std::string> out;
    for (int i = 0; i < model.Count(); ++i) out.push_back(model.At(i).text);
    return out;
}

TEST(ListModel, InsertsAtIndicesEndsAndSortedPlaces) {
    ListModel model;
    // Sorted insertion ignores case, so "acid" comes before "blues". Equal texts keep the order
    // they came in: "Blues" is inserted last and lands behind "blues".
    for (const char* genre : {"Rock", "blues", "Jazz", "acid", "Blues"}) model.Insert(LIT_SORTASCENDING, genre);
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"acid", "blues", "Blues", "Jazz", "Rock"}));
    EXPECT_EQ(model.Insert(0, "None"), 0);
    // Five sorted items and "None" occupy 0 to 5, so the appended item gets 6.
    EXPECT_EQ(model.Insert(LIT_END, "zz"), 6);
    // With seven items, 8 lies beyond even the append position 7. A negative index that is not one
    // of the special LIT_ places is refused as well.
    EXPECT_EQ(model.Insert(8, "bad"), LIT_ERROR);
    EXPECT_EQ(model.Insert(-7, "bad"), LIT_ERROR);
    ListModel down;
    for (const char* t : {"b", "c", "a"}) down.Insert(LIT_SORTDESCENDING, t);
    EXPECT_EQ(Texts(down), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ListModel, SearchesWholeTextsPrefixesAndSubstringsFromAPlace) {
    ListModel model;
    for (const char* t : {"Rock", "Hard Rock", "Rock & Roll", "rock"}) model.Insert(LIT_END, t);
    struct Case {
        const char* text;
        USHORT options;
        int after;
        int found;
    };
    // A search begins behind the given index and goes round past the end. Whole texts are compared
    // unless an option says otherwise: "rock" after 0 passes over "Hard Rock" and "Rock & Roll"
    // and stops at 3, while "Rock" as a prefix after 3 wraps round to 0. Case counts only with
    // LSS_CASESENSITIVE.
    for (const Case& c : {Case{"rock", 0, LIT_FIRST, 0}, Case{"rock", 0, 0, 3}, Case{"rock", LSS_CASESENSITIVE, LIT_FIRST, 3},
                          Case{"rock &", LSS_PREFIX, LIT_FIRST, 2}, Case{"d ro", LSS_SUBSTRING, LIT_FIRST, 1},
                          Case{"Rock", LSS_PREFIX, 3, 0}, Case{"Pop", LSS_PREFIX, LIT_FIRST, LIT_NONE}}) {
        EXPECT_EQ(model.Search(c.text, c.options, c.after), c.found) << c.text << " after " << c.after;
    }
}

TEST(ListModel, SelectionRangesAndQueries) {
    ListModel model;
    for (int i = 0; i < 6; ++i) model.Insert(LIT_END, std::to_string(i));
    // The ends may come in either order, and both belong to the range: 4 and 2 select 2, 3 and 4.
    // The result tells whether anything changed, so the same range the other way round gives
    // FALSE.
    EXPECT_TRUE(model.SelectRange(4, 2));
    EXPECT_FALSE(model.SelectRange(2, 4));
    // NextSelected looks strictly behind the index it is given; LIT_FIRST makes it start before
    // item 0.
    EXPECT_EQ(model.NextSelected(LIT_FIRST), 2);
    EXPECT_EQ(model.NextSelected(2), 3);
    EXPECT_EQ(model.NextSelected(4), LIT_NONE);
    // LIT_NONE as the only selected item clears the selection, which counts as a change here
    // because three items were selected.
    EXPECT_TRUE(model.SelectOnly(LIT_NONE));
    EXPECT_EQ(model.NextSelected(LIT_FIRST), LIT_NONE);
}

// Two dialogs supply the three selection styles: the song dialog has the extended list, the pick
// dialog the multiple and the plain one. Each list starts with "Item 0" to "Item 19" at the
// matching indices, and the plain list has "Zulu" behind them at 20. Tests count on these
// positions.
class ListBox : public DialogTest {
protected:
    void SetUp() override {
        OnUi([&] {
            song = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr);
            WinSetWindowPos(song, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
            pick = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kPickDialog, nullptr);
        });
        Idle();
        extended = WinWindowFromID(song, kSongList);
        multiple = WinWindowFromID(pick, kPickList);
        plain = WinWindowFromID(pick, kPlainList);
        for (HWND list : {extended, multiple, plain}) {
            for (int i = 0; i < 20; ++i) Insert(list, "Item " + std::to_string(i));
        }
        // The one text that does not begin with "I", which gives the search by first letter
        // somewhere to jump to. It also makes the plain list 21 items long.
        Insert(plain, "Zulu");
        Idle();
        // Throws away what was recorded while loading and filling, so each test compares only the
        // events it causes itself.
        Events().Take();
    }
    // The special places are negative SHORTs; the cast to USHORT passes their 16 bits unchanged in
    // the message parameter. Returns the new item's index.
    static int Insert(HWND list, const std::string& text, SHORT where = LIT_END) {
        return LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP(text.c_str())));
    }
    // Walks the selection by handing each index found back as the place to search behind. The loop
    // ends only because the query never returns the index it was given, in a plain list too.
    static std::vector<int> Selected(HWND list) {
        std::vector<int> out;
        for (int i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
             i != LIT_NONE; i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(i)), nullptr))) {
            out.push_back(i);
        }
        return out;
    }
    // The index of the first visible item, or LIT_NONE when the list is empty.
    int Top(HWND list) { return LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)); }
    // Clicks the middle of the row-th visible item, with Shift or Ctrl held when asked.
    void ClickRow(HWND list, int row, USHORT kc = 0) {
        const POINTL p = RowPoint(list, row);
        // The modifier goes down before the click and up after it, so the list sees it held for
        // the whole click.
        if (kc) desktop.KeyDown(kc & KC_CTRL ? VK_CTRL : VK_SHIFT, 0, kc);
        desktop.Click(p.x, p.y);
        if (kc) desktop.KeyUp(kc & KC_CTRL ? VK_CTRL : VK_SHIFT, 0, 0);
        // Lets the double-click time run out, so that the next ClickRow counts as a new click and
        // not as the second half of a double click.
        desktop.Advance(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 1);
    }
    POINTL RowPoint(HWND list, int row) const { return ListRowPoint(list, row); }

    HWND song = NULLHANDLE, pick = NULLHANDLE;
    HWND extended = NULLHANDLE, multiple = NULLHANDLE, plain = NULLHANDLE;
};

TEST_F(ListBox, MessagesInsertQueryDeleteAndKeepHandles) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_QUERYITEMCOUNT, nullptr, nullptr)), 21);
    // "Alpha" sorts ahead of every "Item", so the others move up by one: index 3 is now "Item 2"
    // and "Zulu" is at 21.
    EXPECT_EQ(Insert(plain, "Alpha", LIT_SORTASCENDING), 0);
    // The list only has to keep the handle and give it back; the address of a member serves as a
    // value that is easy to recognise.
    WinSendMsg(plain, LM_SETITEMHANDLE, MPFROMSHORT(3), MPFROMP(&song));
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(plain, LM_QUERYITEMHANDLE, MPFROMSHORT(3), nullptr)), &song);
    // Room for four characters and the terminator: "Item 2" is cut to "Item" and the query returns
    // 4, the number copied. The length query below still tells the full 6.
    char buffer[5];
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_QUERYITEMTEXT, MPFROM2SHORT(3, sizeof buffer), MPFROMP(buffer))), 4);
    EXPECT_STREQ(buffer, "Item");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(3), nullptr)), 6);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(99), nullptr)), LIT_ERROR);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_SEARCHSTRING, MPFROM2SHORT(LSS_PREFIX, static_cast<USHORT>(LIT_FIRST)), MPFROMP("zu"))), 21);
    // Deleting an item before the handled one moves the handle along with its item.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_DELETEITEM, MPFROMSHORT(0), nullptr)), 21);
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(plain, LM_QUERYITEMHANDLE, MPFROMSHORT(2), nullptr)), &song);
    // A successful delete returns the number of items left, as with the 21 of 22 above; a bad
    // index gives LIT_ERROR instead.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_DELETEITEM, MPFROMSHORT(40), nullptr)), LIT_ERROR);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(plain, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr)),
              static_cast<USHORT>(LIT_NONE));
    WinSendMsg(plain, LM_DELETEALL, nullptr, nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, LM_QUERYITEMCOUNT, nullptr, nullptr)), 0);
    EXPECT_EQ(Top(plain), LIT_NONE);
}

TEST_F(ListBox, SelectItemSelectsOneInAPlainListAndTellsTheOwner) {
    WinSendMsg(plain, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    // In a plain list the new selection replaces the old one, so 2 is dropped without being
    // deselected first.
    WinSendMsg(plain, LM_SELECTITEM, MPFROMSHORT(15), MPFROMLONG(TRUE));
    EXPECT_EQ(Selected(plain), std::vector<int>{15});
    EXPECT_LE(Top(plain), 15);   // scrolled into view
    WinSendMsg(plain, LM_SELECTITEM, MPFROMSHORT(15), MPFROMLONG(TRUE));   // no change, no word
    WinSendMsg(multiple, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    WinSendMsg(multiple, LM_SELECTITEM, MPFROMSHORT(5), MPFROMLONG(TRUE));
    EXPECT_EQ(Selected(multiple), (std::vector<int>{2, 5}));
    // LIT_NONE deselects everything at once. The owner hears one LN_SELECT for it, although two
    // items change.
    WinSendMsg(multiple, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_NONE)), MPFROMLONG(FALSE));
    EXPECT_TRUE(Selected(multiple).empty());
    // Two notices from the plain list, for 2 and 15, as the repeated 15 is silent. Three from the
    // multiple list: for 2, for 5 and for the clearing.
    EXPECT_EQ(Events().Take(), (std::vector<Event>{Control(kPlainList, LN_SELECT), Control(kPlainList, LN_SELECT),
                                                   Control(kPickList, LN_SELECT), Control(kPickList, LN_SELECT),
                                                   Control(kPickList, LN_SELECT)}));
}

TEST_F(ListBox, ClicksSelectByStyle) {
    ClickRow(plain, 1);
    ClickRow(plain, 3);
    EXPECT_EQ(Selected(plain), std::vector<int>{3});
    ClickRow(multiple, 0);
    ClickRow(multiple, 1);
    ClickRow(multiple, 0);   // toggles off again
    EXPECT_EQ(Selected(multiple), std::vector<int>{1});
    // A click without a modifier selects one row and sets the anchor; the Shift click on row 3
    // then takes everything from the anchor, 1 to 3. Ctrl switches only the clicked row, which
    // leaves a gap at 2.
    ClickRow(extended, 1);
    ClickRow(extended, 3, KC_SHIFT);
    EXPECT_EQ(Selected(extended), (std::vector<int>{1, 2, 3}));
    ClickRow(extended, 2, KC_CTRL);
    EXPECT_EQ(Selected(extended), (std::vector<int>{1, 3}));
    ClickRow(extended, 0);
    EXPECT_EQ(Selected(extended), std::vector<int>{0});
    // Dragging over an extended list selects the range passed.
    desktop.Drag(RowPoint(extended, 1), RowPoint(extended, 2));
    Idle();
    EXPECT_EQ(Selected(extended), (std::vector<int>{1, 2}));
}

TEST_F(ListBox, KeysMoveSelectAndFindByFirstLetter) {
    // The click also gives the list the focus, which the keys that follow depend on.
    ClickRow(plain, 0);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Selected(plain), std::vector<int>{2});
    Key(VK_END);
    EXPECT_EQ(Selected(plain), std::vector<int>{20});
    EXPECT_GT(Top(plain), 0);
    Key(VK_HOME);
    EXPECT_EQ(Selected(plain), std::vector<int>{0});
    EXPECT_EQ(Top(plain), 0);
    Key(VK_PAGEDOWN);
    // How far a page goes depends on the list's height, so the test asks only that it is more than
    // one item.
    const int page = Selected(plain).front();
    EXPECT_GT(page, 1);
    Key(VK_PAGEUP);
    EXPECT_EQ(Selected(plain), std::vector<int>{0});
    desktop.Type("z");
    Idle();
    EXPECT_EQ(Selected(plain), std::vector<int>{20});
    desktop.Type("i");   // goes round to the next "I..." item after the cursor
    Idle();
    EXPECT_EQ(Selected(plain), std::vector<int>{0});
    // An extended list: Shift extends, Ctrl moves the cursor alone, Space then adds it.
    ClickRow(extended, 0);
    // Shift keeps the anchor at 0 while the cursor moves to 2, so the range grows with each key.
    Key(VK_DOWN, KC_SHIFT);
    Key(VK_DOWN, KC_SHIFT);
    EXPECT_EQ(Selected(extended), (std::vector<int>{0, 1, 2}));
    Key(VK_DOWN, KC_CTRL);
    Key(VK_DOWN, KC_CTRL);
    EXPECT_EQ(Selected(extended), (std::vector<int>{0, 1, 2}));
    // Two Ctrl+Down took the cursor from 2 to 4 and left the selection alone. Space with Ctrl adds
    // 4 and keeps 0 to 2; item 3 stays out.
    desktop.Key(VK_SPACE, ' ', KC_CTRL);
    Idle();
    EXPECT_EQ(Selected(extended), (std::vector<int>{0, 1, 2, 4}));
    // Ctrl+A selects all twenty items.
    desktop.Key(0, 'a', KC_CTRL);
    Idle();
    EXPECT_EQ(Selected(extended).size(), 20u);
    // A multiple-selection list moves without selecting; Space toggles.
    ClickRow(multiple, 0);
    // The click has already selected row 0 and left the cursor there, so Down reaches row 1 and
    // Space adds it.
    Key(VK_DOWN);
    desktop.Key(VK_SPACE, ' ');
    Idle();
    EXPECT_EQ(Selected(multiple), (std::vector<int>{0, 1}));
}

TEST_F(ListBox, DoubleClickAndEnterReportEnter) {
    const POINTL p = RowPoint(plain, 2);
    desktop.DoubleClick(p.x, p.y);
    Idle();
    Key(VK_NEWLINE);
    // The first click of the pair brings focus and selection, the second LN_ENTER, and the Enter
    // key another LN_ENTER. No second LN_SELECT comes, because row 2 is already selected.
    EXPECT_EQ(Events().TakeOf(kPlainList),
              (std::vector<Event>{Control(kPlainList, LN_SETFOCUS), Control(kPlainList, LN_SELECT), Control(kPlainList, LN_ENTER),
                                  Control(kPlainList, LN_ENTER)}));
    EXPECT_EQ(Selected(plain), std::vector<int>{2});
}

// The bar is a scroll bar child along the right edge, inside the list's 1-pel border, with
// arrows as long as the bar is wide.
TEST_F(ListBox, ScrollBarArrowsStepShaftPagesAndThumbScrolls) {
    SWP swp;
    WinQueryWindowPos(plain, &swp);
    const LONG arrow = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    // The middle of the bar: in a list 100 pels wide with a bar of 16, x is 100 - 1 - 8 = 91. As y
    // grows upwards, the down arrow is at the small y and the up arrow near swp.cy.
    const LONG barX = swp.cx - 1 - arrow / 2;
    const LONG downArrow = 1 + arrow / 2, upArrow = swp.cy - 1 - arrow / 2;
    ClickAt(plain, barX, downArrow);
    EXPECT_EQ(Top(plain), 1);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), plain);   // working the bar focuses the list
    ClickAt(plain, barX, upArrow);
    EXPECT_EQ(Top(plain), 0);
    // On the shaft below the thumb: a page down; above it: a page back.
    ClickAt(plain, barX, 1 + arrow + 2);
    const int afterPage = Top(plain);
    EXPECT_GT(afterPage, 1);
    // Two pels below the up arrow, at the top end of the shaft, which is above the thumb once the
    // list has been paged down.
    ClickAt(plain, barX, swp.cy - 1 - arrow - 2);
    EXPECT_EQ(Top(plain), 0);
    // The thumb, at the top of the shaft, dragged to the bottom shows the last items.
    desktop.Drag(OnDesktop(plain, barX, swp.cy - 1 - arrow - 4), OnDesktop(plain, barX, -50));
    Idle();
    const int last = Top(plain);
    EXPECT_GT(last, afterPage);
    // The height without the two border pels, divided by the row height, gives the whole rows that
    // fit. With 5 such rows the last top index would be 21 - 5 = 16.
    EXPECT_EQ(last, 21 - (swp.cy - 2) / ListRowHeight(plain));   // the last item at the bottom
    WinSendMsg(plain, LM_SETTOPINDEX, MPFROMSHORT(100), nullptr);
    EXPECT_EQ(Top(plain), last);   // never past the end
    WinSendMsg(plain, LM_SETTOPINDEX, MPFROMSHORT(1), nullptr);
    EXPECT_EQ(Top(plain), 1);
    const auto events = Events().TakeOf(kPlainList);
    // The number of scroll notices is left open, so the test looks for one instead of comparing
    // the whole sequence.
    EXPECT_NE(std::find(events.begin(), events.end(), Control(kPlainList, LN_SCROLL)), events.end());
    EXPECT_TRUE(Selected(plain).empty());
}

// An owner that destroys the list when it hears of a selection.
MRESULT DestroyOnSelect(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // WM_CONTROL carries the notification code in the high half of mp1 and the control's window in
    // mp2. The list is destroyed while its own notification is still being handled, so it must not
    // touch its data after the owner returns.
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == LN_SELECT) {
        WinDestroyWindow(HWNDFROMMP(mp2));
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(ListBox, OwnerMayDestroyTheListInANotification) {
    HWND other = NULLHANDLE;
    OnUi([&] { other = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DestroyOnSelect, NULLHANDLE, kPickDialog, nullptr); });
    Idle();
    const HWND list = WinWindowFromID(other, kPlainList);
    for (int i = 0; i < 20; ++i) Insert(list, "Item " + std::to_string(i));
    const POINTL p = RowPoint(list, 1);
    // Both points are worked out before the drag begins, while the list still exists. A drag,
    // unlike a click, has pointer moves as well, so input can still be arriving when the list is
    // gone.
    desktop.Drag(p, RowPoint(list, 3));
    Idle();
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, list));
    EXPECT_TRUE(WinIsWindow(NULLHANDLE, other));
}

}  // namespace
}  // namespace pm::test
