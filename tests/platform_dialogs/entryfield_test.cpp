// Entry fields in a dialog, driven by keys and the pointer: editing, selecting, the clipboard,
// limits, read-only fields, scrolling and what the owner hears.
#include "dialog_fixture.h"
#include "dialog_ids.h"
#include "pm/entryfield.h"

namespace pm::test {
namespace {

// Drives the entry fields of a loaded dialog with simulated keys, pointer actions and window
// messages, then checks the text, selection, clipboard, alarms and recorded notifications. The
// fixture loads the dialog on the UI thread, waits until input has settled and empties the event
// record, so a test starts with the title field ready for typing. Positions are byte offsets into
// UTF-8 text, which is why an accented letter counts as two. Input is queued, so a test must let
// the UI go idle before it looks at the outcome. The last test loads a second dialog whose
// procedure destroys the field from inside a notification.
class EntryField : public DialogTest {
protected:
    void SetUp() override {
        OnUi([&] {
            dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr);
            // Neither SWP_MOVE nor SWP_SIZE is given, so the four zeros are ignored and the dialog
            // keeps its place and size from the template.
            WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
            WinSetActiveWindow(HWND_DESKTOP, dialog);
        });
        Idle();
        title = WinWindowFromID(dialog, kTitleField);
        year = WinWindowFromID(dialog, kYearField);
        // Drops what was recorded while the dialog loaded and took the focus; tests that compare
        // the whole event list depend on this.
        Events().Take();
    }
    std::pair<USHORT, USHORT> Selection(HWND field) {
        const MRESULT sel = WinSendMsg(field, EM_QUERYSEL, nullptr, nullptr);
        // The reply packs both ends into one value: the low 16 bits hold the start and the next 16
        // bits the end. Equal halves mean a bare cursor with nothing selected.
        return {SHORT1FROMMR(sel), static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(sel) >> 16)};
    }
    // Lets the double-click time pass, so that the next press is a press of its own.
    void Pause() { desktop.Advance(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 1); }

    HWND dialog = NULLHANDLE;
    HWND title = NULLHANDLE;
    HWND year = NULLHANDLE;
};

TEST_F(EntryField, TypesEditsAndMovesByWholeCharacters) {
    desktop.Type("Caf\xC3\xA9 Nu");   // Café Nu
    Idle();
    EXPECT_EQ(TextOf(title), "Caf\xC3\xA9 Nu");
    Key(VK_HOME);
    // The bytes are C0 a1 f2 é3-4 space5 N6 u7, so the next word begins at offset 6.
    Key(VK_RIGHT, KC_CTRL);            // past "Café "
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{6}, USHORT{6}));
    Key(VK_LEFT);
    Key(VK_LEFT);                      // over the space, then over the two bytes of é
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{3}, USHORT{3}));
    // Delete at offset 3 must take both bytes of é; removing one would leave a broken character in
    // the text.
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(title), "Caf Nu");
    // Backspace removes the "f", leaving "Ca Nu" with the cursor at 2, and Shift+End then
    // stretches the selection to the end at 5.
    Key(VK_BACKSPACE);
    Key(VK_END, KC_SHIFT);
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{2}, USHORT{5}));
    // The first typed character replaces the selected " Nu" and the second is inserted after it,
    // which gives "Cat!".
    desktop.Type("t!");
    Idle();
    EXPECT_EQ(TextOf(title), "Cat!");
    desktop.Type(" dog");
    Idle();
    Key(VK_LEFT, KC_SHIFT | KC_CTRL);
    Key(VK_BACKSPACE);
    EXPECT_EQ(TextOf(title), "Cat! ");
}

TEST_F(EntryField, ClipboardKeysAndMessages) {
    desktop.Type("one two");
    Idle();
    desktop.Key(0, 'a', KC_CTRL);
    desktop.Key(0, 'c', KC_CTRL);
    Idle();
    EXPECT_EQ(desktop.Clipboard(), "one two");
    // End drops the selection made by Ctrl+A. Without it the paste would replace the text instead
    // of adding to it.
    Key(VK_END);
    desktop.Key(0, 'v', KC_CTRL);
    Idle();
    EXPECT_EQ(TextOf(title), "one twoone two");
    Key(VK_HOME);
    // Selects from 0 to the start of the next word, so the space after "one" is cut along with it.
    Key(VK_RIGHT, KC_SHIFT | KC_CTRL);
    desktop.Key(0, 'x', KC_CTRL);
    Idle();
    EXPECT_EQ(desktop.Clipboard(), "one ");
    EXPECT_EQ(TextOf(title), "twoone two");
    // Only the first line of the clipboard is pasted.
    desktop.SetClipboard("new\nsecond line");
    // 0xFFFF lies far beyond the text and stands for its end, so everything is selected and the
    // paste replaces it all.
    WinSendMsg(title, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
    WinSendMsg(title, EM_PASTE, nullptr, nullptr);
    EXPECT_EQ(TextOf(title), "new");
    WinSendMsg(title, EM_SETSEL, MPFROM2SHORT(1, 3), nullptr);
    WinSendMsg(title, EM_CUT, nullptr, nullptr);
    EXPECT_EQ(TextOf(title), "n");
    EXPECT_EQ(desktop.Clipboard(), "ew");
    // The cut left the cursor behind "n" and "ew" on the clipboard, so pasting with Shift+Insert
    // restores the word.
    Key(VK_INSERT, KC_SHIFT);
    EXPECT_EQ(TextOf(title), "new");
}

TEST_F(EntryField, TextLimitKeepsWholeCharactersAndSoundsTheAlarm) {
    Key(VK_TAB);
    desktop.ClearAlarms();
    // The year field takes 4 bytes: the fifth digit is refused, sounds one alarm and makes
    // EN_OVERFLOW the last event.
    desktop.Type("19999");
    Idle();
    EXPECT_EQ(TextOf(year), "1999");
    EXPECT_EQ(desktop.Alarms(), std::vector<ULONG>{WA_WARNING});
    EXPECT_EQ(LONGFROMMR(WinSendMsg(year, EM_QUERYTEXTLIMIT, nullptr, nullptr)), 4);
    EXPECT_EQ(Events().TakeOf(kYearField).back(), Control(kYearField, EN_OVERFLOW));
    // A limit of 3 bytes leaves "é" out of "aé": never half of it.
    WinSendMsg(title, EM_SETTEXTLIMIT, MPFROMSHORT(3), nullptr);
    EXPECT_TRUE(WinSetWindowText(title, "a\xC3\xA9"));
    // "aé" is three bytes long. Lowering the limit to 2 would cut between the two bytes of é, so
    // the whole letter goes and "a" stays.
    WinSendMsg(title, EM_SETTEXTLIMIT, MPFROMSHORT(2), nullptr);
    EXPECT_EQ(TextOf(title), "a");
    // A short buffer gets whole characters only.
    WinSendMsg(title, EM_SETTEXTLIMIT, MPFROMSHORT(32), nullptr);
    WinSetWindowText(title, "a\xC3\xA9");
    char buffer[3];
    // Three bytes leave room for two beside the closing zero. After "a" one is free, too little
    // for é, so the count returned is 1.
    EXPECT_EQ(WinQueryWindowText(title, sizeof buffer, buffer), 1);
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(WinQueryDlgItemText(dialog, kTitleField, sizeof buffer, buffer), 1);
}

TEST_F(EntryField, OwnerHearsFocusAndChangesInOrder) {
    desktop.Type("ab");
    Idle();
    Key(VK_TAB);
    WinSetDlgItemText(dialog, kTitleField, "set");
    // Each typed character reports a change of its own, the old field loses the focus before the
    // new one gains it, and text set by the program is reported like typed text.
    EXPECT_EQ(Events().Take(), (std::vector<Event>{Control(kTitleField, EN_CHANGE), Control(kTitleField, EN_CHANGE),
                                                   Control(kTitleField, EN_KILLFOCUS), Control(kYearField, EN_SETFOCUS),
                                                   Control(kTitleField, EN_CHANGE)}));
    EXPECT_TRUE(BOOLFROMMP(WinSendMsg(title, EM_QUERYCHANGED, nullptr, nullptr)));
    // The first query also clears the changed mark, so asking again without an edit in between
    // gives FALSE.
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(title, EM_QUERYCHANGED, nullptr, nullptr)));
    // Setting the same text again changes nothing.
    WinSetDlgItemText(dialog, kTitleField, "set");
    EXPECT_TRUE(Events().Take().empty());
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(title, EM_QUERYCHANGED, nullptr, nullptr)));
}

TEST_F(EntryField, ReadOnlySelectsAndCopiesButRefusesChanges) {
    // The text is set before the field becomes read-only, so the refusals below have something to
    // protect.
    WinSetWindowText(title, "fixed");
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(title, EM_SETREADONLY, MPFROMLONG(TRUE), nullptr)));
    EXPECT_TRUE(BOOLFROMMP(WinSendMsg(title, EM_QUERYREADONLY, nullptr, nullptr)));
    desktop.ClearAlarms();
    desktop.Type("x");
    Key(VK_BACKSPACE);
    desktop.Key(0, 'v', KC_CTRL);
    Idle();
    EXPECT_EQ(TextOf(title), "fixed");
    // One alarm for each refused edit: the typed letter, the Backspace and the paste.
    EXPECT_EQ(desktop.Alarms().size(), 3u);
    Key(VK_HOME);
    Key(VK_END, KC_SHIFT);
    desktop.Key(0, 'c', KC_CTRL);
    Idle();
    EXPECT_EQ(desktop.Clipboard(), "fixed");
    // The whole text is still selected here, so the cut fails because of the read-only state and
    // not for want of a selection.
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(title, EM_CUT, nullptr, nullptr)));
    EXPECT_EQ(TextOf(title), "fixed");
}

TEST_F(EntryField, PointerPlacesSelectsAndDoubleClickTakesAWord) {
    WinSetWindowText(title, "alpha beta gamma");
    SWP swp;
    WinQueryWindowPos(title, &swp);
    const LONG mid = swp.cy / 2;
    // A click far right puts the cursor at the end; one at the left edge at the start.
    ClickAt(title, swp.cx - 3, mid);
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{16}, USHORT{16}));
    // Without the pause the next press could count as the second half of a double click and select
    // a word instead of placing the cursor.
    Pause();
    ClickAt(title, 1, mid);
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{0}, USHORT{0}));
    Pause();
    // Dragging from the left edge to the right selects everything.
    const POINTL from = OnDesktop(title, 1, mid), to = OnDesktop(title, swp.cx - 3, mid);
    desktop.Drag(from, to);
    Idle();
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{0}, USHORT{16}));
    // Shift+click keeps the anchor.
    Pause();
    ClickAt(title, 1, mid);
    Pause();
    const POINTL far = OnDesktop(title, swp.cx - 3, mid);
    // Shift is held down around the click and released afterwards, so the click extends from the
    // anchor at 0 and later input is unshifted.
    desktop.KeyDown(VK_SHIFT, 0, KC_SHIFT);
    desktop.Click(far.x, far.y);
    desktop.KeyUp(VK_SHIFT, 0, 0);
    Idle();
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{0}, USHORT{16}));
    // A double click in the middle word selects it.
    WinSetWindowText(title, "ab cd");
    Pause();
    // The point lies to the right of the short text, and the double click takes the nearest word,
    // "cd", at offsets 3 to 5.
    desktop.DoubleClick(far.x, far.y);
    Idle();
    EXPECT_EQ(Selection(title), std::make_pair(USHORT{3}, USHORT{5}));
}

TEST_F(EntryField, LongTextScrollsToKeepTheCursorInView) {
    const std::string longText(60, 'w');
    // Makes room for all 60 characters; with a lower limit the tail would be refused and the text
    // might not need to scroll.
    WinSendMsg(title, EM_SETTEXTLIMIT, MPFROMSHORT(100), nullptr);
    desktop.Type(longText);
    Idle();
    const LONG first = LONGFROMMR(WinSendMsg(title, EM_QUERYFIRSTCHAR, nullptr, nullptr));
    EXPECT_GT(first, 0);
    Key(VK_HOME);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(title, EM_QUERYFIRSTCHAR, nullptr, nullptr)), 0);
    Key(VK_END);
    // Going back to the end must give the same first visible character as typing did.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(title, EM_QUERYFIRSTCHAR, nullptr, nullptr)), first);
    const auto events = Events().Take();
    // Looks for EN_SCROLL anywhere in the record, because change notifications are mixed in with
    // it.
    EXPECT_NE(std::find(events.begin(), events.end(), Control(kTitleField, EN_SCROLL)), events.end());
}

TEST_F(EntryField, CursorBlinksWhileFocusedOnly) {
    WinSetWindowText(title, "");
    Idle();
    SWP swp;
    WinQueryWindowPos(title, &swp);
    const LONG rate = WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE);
    // The cursor of an empty field stands at its left text edge; find its column.
    auto cursorShown = [&] {
        // Looks for a black pixel in the first twelve columns at half height; the mask drops the
        // top byte, which is not part of the colour. The field must be empty, or a letter could be
        // taken for the cursor.
        for (LONG x = 0; x < 12; ++x) {
            if ((desktop.WindowPixel(title, x, swp.cy / 2) & 0xFFFFFF) == 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(cursorShown());
    desktop.Advance(rate);
    EXPECT_FALSE(cursorShown());
    desktop.Advance(rate);
    EXPECT_TRUE(cursorShown());
    Key(VK_TAB);
    desktop.Advance(rate);
    EXPECT_FALSE(cursorShown());
    // Checks a second blink period as well, since a cursor still blinking would be hidden in one
    // of the two anyway.
    desktop.Advance(rate);
    EXPECT_FALSE(cursorShown());
}

// An owner that destroys the field while hearing of a change.
MRESULT DestroyOnChange(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The upper half of mp1 carries the notification code, and mp2 carries the window handle of
    // the field that sent it.
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == EN_CHANGE) {
        WinDestroyWindow(HWNDFROMMP(mp2));
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(EntryField, OwnerMayDestroyTheFieldInANotification) {
    HWND other = NULLHANDLE;
    OnUi([&] {
        // The fixture's own dialog stays loaded; this second one differs only in its procedure.
        other = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DestroyOnChange, NULLHANDLE, kSongDialog, nullptr);
        WinSetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
        WinSetActiveWindow(HWND_DESKTOP, other);
    });
    Idle();
    const HWND field = WinWindowFromID(other, kTitleField);
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), field);
    // The "a" already triggers the destruction, so "b" and "c" arrive when the field is gone. The
    // field's code must also cope with returning from a notification that destroyed its own
    // window.
    desktop.Type("abc");
    Idle();
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, field));
    EXPECT_TRUE(WinIsWindow(NULLHANDLE, other));
}

}  // namespace
}  // namespace pm::test
