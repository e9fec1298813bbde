// Dialogs from templates and the dialog manager: creation and placement, the keys that move
// the focus, the default button, mnemonics, modal runs and their owners.
#include <atomic>

#include "dialog_fixture.h"
#include "dialog_ids.h"
#include "pm/button.h"
#include "pm/combobox.h"
#include "pm/entryfield.h"
#include "pm/frame.h"
#include "pm/listbox.h"
#include "pm/menu.h"

namespace pm::test {
namespace {

class DialogManager : public DialogTest {
protected:
    // The song dialog, modeless and shown.
    HWND LoadSongDialog(HWND owner = HWND_DESKTOP) {
        HWND dialog = NULLHANDLE;
        // A window belongs to the thread that creates it, so the loading has to happen on the UI
        // thread for its messages to be handled there.
        OnUi([&] {
            dialog = WinLoadDlg(HWND_DESKTOP, owner, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr);
            WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
            WinSetActiveWindow(HWND_DESKTOP, dialog);
        });
        Idle();
        Events().Take();
        return dialog;
    }
    HWND Item(HWND dialog, ULONG id) { return WinWindowFromID(dialog, id); }
    HWND Focus() { return WinQueryFocus(HWND_DESKTOP); }
};

TEST_F(DialogManager, TemplateMakesCentredFrameWithControlsInDialogUnits) {
    const HWND dialog = LoadSongDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    // The template's size in dialog units. The call below overwrites it with pels, and the end of
    // the test maps those pels back, so 240 by 170 must survive the round trip exactly.
    POINTL size{240, 170};
    ASSERT_TRUE(WinMapDlgPoints(dialog, &size, 1, TRUE));
    SWP swp;
    WinQueryWindowPos(dialog, &swp);
    EXPECT_EQ(swp.cx, size.x);
    EXPECT_EQ(swp.cy, size.y);
    // The desktop is 1024 by 768 pels. The tolerance of one pel allows either rounding when the
    // space left over is odd: a width of 301 would leave 723, and both 361 and 362 pass.
    EXPECT_NEAR(swp.x, (1024 - swp.cx) / 2, 1);
    EXPECT_NEAR(swp.y, (768 - swp.cy) / 2, 1);
    // An item sits at its dialog-unit place in the frame.
    POINTL at{50, 138};
    WinMapDlgPoints(dialog, &at, 1, TRUE);
    SWP item;
    WinQueryWindowPos(Item(dialog, kTitleField), &item);
    EXPECT_EQ(item.x, at.x);
    EXPECT_EQ(item.y, at.y);
    // Pels back to dialog units.
    WinMapDlgPoints(dialog, &size, 1, FALSE);
    EXPECT_EQ(size.x, 240);
    EXPECT_EQ(size.y, 170);
    EXPECT_EQ(Focus(), Item(dialog, kTitleField));
}

TEST_F(DialogManager, ADialogLargerThanTheScreenKeepsItsTitleBarOnIt) {
    DialogTemplate tmpl;
    tmpl.title = "Tall";
    tmpl.frameFlags = FCF_TITLEBAR | FCF_DLGBORDER;
    tmpl.x = 300;
    tmpl.y = -40;
    // In dialog units; the assertions below make sure that this really exceeds the screen in both
    // directions before the placement is judged.
    tmpl.cx = 1000;
    tmpl.cy = 1000;
    for (const ULONG style : {ULONG{0}, ULONG{FS_CENTER}}) {
        SCOPED_TRACE(style == FS_CENTER ? "centred" : "at its place");
        tmpl.style = style;
        HWND dialog = NULLHANDLE;
        OnUi([&] { dialog = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, &tmpl, nullptr); });
        ASSERT_NE(dialog, NULLHANDLE);
        SWP swp;
        WinQueryWindowPos(dialog, &swp);
        ASSERT_GT(swp.cx, 1024);
        ASSERT_GT(swp.cy, 768);
        // Its top-left corner at the screen's.
        EXPECT_EQ(swp.x, 0);
        // The y axis runs upwards from the bottom edge, so the top of the window is y + cy. A
        // dialog 1600 pels high would need y = -832 to keep its title bar on the screen, losing
        // its lower part instead.
        EXPECT_EQ(swp.y + swp.cy, 768);
        OnUi([dialog] { WinDestroyWindow(dialog); });
    }
}

TEST_F(DialogManager, TabWalksTheTabStopsAndShiftTabGoesBack) {
    const HWND dialog = LoadSongDialog();
    // Starts behind the title field, which has the focus after loading, and ends with it, so the
    // last Tab also proves the wrap from the last tab stop to the first.
    const std::vector<ULONG> order{kYearField, kGenreCombo, kKindCombo, kSongList, DID_OK, DID_CANCEL, kApplyButton, kTitleField};
    for (ULONG id : order) {
        Key(VK_TAB);
        // A combo box with an entry field hands the focus to that child window, so the id found
        // there is CBID_EDIT and not the combo box's own.
        EXPECT_EQ(WinQueryWindowUShort(Focus(), QWS_ID), id == kGenreCombo ? CBID_EDIT : id) << "to " << id;
    }
    // Shift with Tab and the separate back-tab key must do the same: the first goes from the title
    // field round to Apply, the second on to Cancel.
    Key(VK_TAB, KC_SHIFT);
    EXPECT_EQ(Focus(), Item(dialog, kApplyButton));
    Key(VK_BACKTAB);
    EXPECT_EQ(Focus(), Item(dialog, DID_CANCEL));
}

// OK, Cancel and Apply form one group that the arrows treat as a ring: Right from Apply comes
// round to OK, and Left from OK returns to Apply.
TEST_F(DialogManager, ArrowsMoveWithinTheGroupAndStopAtItsEdges) {
    const HWND dialog = LoadSongDialog();
    OnUi([&] { WinSetFocus(HWND_DESKTOP, Item(dialog, DID_CANCEL)); });
    Key(VK_RIGHT);
    EXPECT_EQ(Focus(), Item(dialog, kApplyButton));
    Key(VK_RIGHT);   // round to the group's first control
    EXPECT_EQ(Focus(), Item(dialog, DID_OK));
    Key(VK_LEFT);
    EXPECT_EQ(Focus(), Item(dialog, kApplyButton));
    // A control alone in its group keeps the focus; the entry field's Up reaches the dialog.
    Click(Item(dialog, kYearField));
    Key(VK_UP);
    EXPECT_EQ(Focus(), Item(dialog, kYearField));
    EXPECT_TRUE(Events().TakeOf(kApplyButton).empty());   // moving never pressed a button
}

TEST_F(DialogManager, EnterPressesTheDefaultOrTheFocusedButton) {
    struct Case {
        ULONG focusId;
        ULONG pressed;
    };
    // With an entry field focused, Enter presses the default button OK; a focused push button
    // takes Enter for itself, even though OK is the template's default.
    for (const Case& c : {Case{kTitleField, DID_OK}, Case{kYearField, DID_OK}, Case{kApplyButton, kApplyButton},
                          Case{DID_CANCEL, DID_CANCEL}}) {
        const HWND dialog = LoadSongDialog();
        OnUi([&] { WinSetFocus(HWND_DESKTOP, Item(dialog, c.focusId)); });
        Key(VK_NEWLINE);
        EXPECT_EQ(Events().TakeOf(c.pressed), std::vector<Event>{Command(c.pressed)}) << "focus on " << c.focusId;
        EXPECT_FALSE(WinIsWindowVisible(dialog));   // WinDefDlgProc dismissed it
        // Dismissing a modeless dialog only hides it, so each pass destroys its own before the
        // next one loads a fresh dialog with the same ids.
        OnUi([&] { WinDestroyWindow(dialog); });
    }
}

TEST_F(DialogManager, MnemonicsFocusLabelledControlsAndPressButtons) {
    const HWND dialog = LoadSongDialog();
    WinSetDlgItemText(dialog, kYearField, "1984");
    desktop.Key(0, 'y', KC_ALT);
    Idle();
    EXPECT_EQ(Focus(), Item(dialog, kYearField));
    // The reply packs the start of the selection into the low half and its end into the high half;
    // an end of 4 is the length of "1984".
    EXPECT_EQ(SHORT2FROMMP(WinSendMsg(Item(dialog, kYearField), EM_QUERYSEL, nullptr, nullptr)), 4);   // all selected
    desktop.Key(0, 'G', KC_ALT | KC_SHIFT);   // either case
    Idle();
    EXPECT_EQ(WinQueryWindow(Focus(), QW_PARENT), Item(dialog, kGenreCombo));
    // Without Alt while a button has the focus: the plain letter.
    OnUi([&] { WinSetFocus(HWND_DESKTOP, Item(dialog, DID_CANCEL)); });
    // Drops what the focus changes above reported, since the next check compares the whole log
    // with a single command.
    Events().Take();
    // The resulting command also reaches WinDefDlgProc, which hides the dialog; that is why it is
    // shown again before the entry field is tried.
    desktop.Type("a");
    Idle();
    EXPECT_EQ(Events().Take(), std::vector<Event>{Command(kApplyButton)});
    // In an entry field a plain letter is text, not a mnemonic.
    WinShowWindow(dialog, TRUE);
    OnUi([&] { WinSetFocus(HWND_DESKTOP, Item(dialog, kTitleField)); });
    desktop.Type("a");
    Idle();
    EXPECT_TRUE(Events().TakeOf(kApplyButton).empty());
}

TEST_F(DialogManager, EscapeAndCloseCancel) {
    HWND dialog = LoadSongDialog();
    Key(VK_ESC);
    EXPECT_EQ(Events().TakeOf(DID_CANCEL), std::vector<Event>{Command(DID_CANCEL)});
    OnUi([&] { WinDestroyWindow(dialog); });
    dialog = LoadSongDialog();
    // The system menu's way of closing: the frame's close must arrive at the dialog procedure as
    // the same DID_CANCEL command that Escape gives.
    WinPostMsg(dialog, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Idle();
    EXPECT_EQ(Events().TakeOf(DID_CANCEL), std::vector<Event>{Command(DID_CANCEL)});
    EXPECT_FALSE(WinIsWindowVisible(dialog));
}

// What the filled-in song dialog held when OK was pressed, read through the dialog calls.
struct SongValues {
    std::string title, year, genre, kind;
    std::vector<int> songs;
    ULONG result = 0;
};
// Filled on the UI thread and read by the test without a lock. That holds only because the test
// reads it after seeing the atomic flag that is set once the dialog has returned.
SongValues g_values;

MRESULT SongDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: {
        const char* const genres[] = {"Rock", "Jazz", "Blues", "Pop"};
        for (const char* g : genres) {
            // Each genre goes to its alphabetical place, giving Blues, Jazz, Pop, Rock.
            WinSendDlgItemMsg(hwnd, kGenreCombo, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_SORTASCENDING)), MPFROMP(g));
        }
        // Inserted last and by position, so it stays at the top instead of being sorted in between
        // Jazz and Pop.
        WinSendDlgItemMsg(hwnd, kGenreCombo, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("None"));
        for (const char* k : {"Album", "Single", "Live"}) {
            WinSendDlgItemMsg(hwnd, kKindCombo, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(k));
        }
        for (int i = 1; i <= 5; ++i) {
            const std::string song = "Song " + std::to_string(i);
            WinSendDlgItemMsg(hwnd, kSongList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(song.c_str()));
        }
        WinSendDlgItemMsg(hwnd, kTitleField, EM_SETTEXTLIMIT, MPFROMSHORT(30), nullptr);
        // FALSE tells the dialog manager that the focus was not set here, so it goes to the first
        // control, the title field, where the test begins typing.
        return MRFROMLONG(FALSE);
    }
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            // Room for the 30 characters that the title field is limited to, plus the terminating
            // zero.
            char buffer[32];
            WinQueryDlgItemText(hwnd, kTitleField, sizeof buffer, buffer);
            g_values.title = buffer;
            // The count includes the terminating zero, so at most four characters of the year
            // arrive.
            WinQueryDlgItemText(hwnd, kYearField, 5, buffer);
            g_values.year = buffer;
            WinQueryDlgItemText(hwnd, kGenreCombo, sizeof buffer, buffer);
            g_values.genre = buffer;
            WinQueryDlgItemText(hwnd, kKindCombo, sizeof buffer, buffer);
            g_values.kind = buffer;
            // Each answer is the starting point of the next query, which looks behind it for
            // another selected item. With rows 1 and 3 selected the replies are 1, 3 and LIT_NONE.
            for (int i = LONGFROMMR(WinSendDlgItemMsg(hwnd, kSongList, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
                 i != LIT_NONE;
                 i = LONGFROMMR(WinSendDlgItemMsg(hwnd, kSongList, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(i)), nullptr))) {
                g_values.songs.push_back(i);
            }
        }
        // Passed on only after the controls have been read, because the default handling of the
        // command dismisses the dialog.
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

TEST_F(DialogManager, ModalDialogFilledByKeysAndClicksAnswersThroughItsControls) {
    // The songs are appended when OK is pressed, so leftovers of an earlier run would add to the
    // list.
    g_values = {};
    static std::atomic<bool> done;   // outlives the test, as the UI thread's call may
    done = false;
    StartOnUi([&] {
        // Runs the modal loop and returns only after the dismissal. The result is stored before
        // the flag, so a test that sees the flag set also sees the result.
        g_values.result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, SongDlgProc, NULLHANDLE, kSongDialog, nullptr);
        done = true;
    });
    Idle();
    const HWND dialog = WinQueryActiveWindow(HWND_DESKTOP);
    ASSERT_EQ(WinQueryWindowUShort(dialog, QWS_ID), kSongDialog);
    desktop.Type("Blue Moon");
    Key(VK_TAB);
    desktop.Type("1961");
    Key(VK_TAB);
    desktop.Type("jazz");          // typed, in its own case
    Key(VK_TAB);
    desktop.Type("l");             // the kind by its first letter: Live
    Idle();
    // Songs 2 and 4 by clicks: the list's rows from its top.
    const HWND songs = WinWindowFromID(dialog, kSongList);
    const POINTL second = ListRowPoint(songs, 1);
    desktop.Click(second.x, second.y);
    Idle();
    const POINTL fourth = ListRowPoint(songs, 3);
    // With Ctrl held, the click adds the fourth row to the selection; a plain click would replace
    // the second.
    desktop.KeyDown(VK_CTRL, 0, KC_CTRL);
    desktop.Click(fourth.x, fourth.y);
    desktop.KeyUp(VK_CTRL, 0, 0);
    Idle();
    EXPECT_FALSE(done);
    desktop.Key(0, 'o', KC_ALT);   // OK by its mnemonic, from the list
    Idle();
    // Stops the test here if the dialog is still running, as the values below would not have been
    // filled in yet.
    ASSERT_TRUE(done);
    EXPECT_EQ(g_values.result, DID_OK);
    EXPECT_EQ(g_values.title, "Blue Moon");
    EXPECT_EQ(g_values.year, "1961");
    EXPECT_EQ(g_values.genre, "jazz");
    EXPECT_EQ(g_values.kind, "Live");
    EXPECT_EQ(g_values.songs, (std::vector<int>{1, 3}));
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, dialog));
}

// Dismisses itself at once, as a dialog of which only one may be open does.
MRESULT DismissAtOnce(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        // For WM_INITDLG the second parameter carries the creation data handed to WinDlgBox;
        // logging it as the id shows that the caller's 42 came through.
        Events().Add({WM_INITDLG, static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(PVOIDFROMMP(mp2))), 0});
        // The number given here becomes the return value of WinDlgBox.
        WinDismissDlg(hwnd, 77);
        return MRFROMLONG(FALSE);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogManager, DismissedInInitDlgReturnsAtOnceUnshown) {
    ULONG result = 0;
    // OnUi may carry this modal call because the dialog is dismissed during its initialisation and
    // no nested loop begins.
    OnUi([&] { result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DismissAtOnce, NULLHANDLE, kSongDialog, reinterpret_cast<PVOID>(42)); });
    EXPECT_EQ(result, 77u);
    EXPECT_EQ(Events().Take(), (std::vector<Event>{{WM_INITDLG, 42, 0}}));
    OnUi([&] {
        // No dialog has the id 9999, so the modal call reports DID_ERROR and the loading call a
        // null handle. The last check gives WinProcessDlg a window that is no dialog.
        EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 9999, nullptr), DID_ERROR);
        EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 9999, nullptr), NULLHANDLE);
        EXPECT_EQ(WinProcessDlg(HWND_DESKTOP), DID_ERROR);
    });
}

TEST_F(DialogManager, TemplateWithAnUnknownClassMakesNoDialog) {
    static const DialogItemTemplate items[] = {{"NoSuchClass", "", 1, WS_VISIBLE, 0, 0, 10, 10}};
    DialogTemplate tmpl;
    tmpl.cx = 50;
    tmpl.cy = 50;
    tmpl.items = items;
    // One item that can't be created fails the whole dialog, rather than yielding one that lacks a
    // control.
    OnUi([&] { EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, &tmpl, nullptr), NULLHANDLE); });
}

TEST_F(DialogManager, ModalRunDisablesTheOwnerButNotWithTheDesktopAsOwner) {
    HWND owner = NULLHANDLE;
    OnUi([&] {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        owner = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Owner", 0, NULLHANDLE, 1, nullptr);
        // Put in the bottom left corner, clear of the centred dialog, because a later click aims
        // at its centre, around (110, 85), and must hit this window.
        WinSetWindowPos(owner, HWND_TOP, 10, 10, 200, 150, SWP_MOVE | SWP_SIZE);
    });
    static std::atomic<ULONG> result;   // outlives the test, as the UI thread's call may
    result = 0;
    StartOnUi([&] { result = WinDlgBox(HWND_DESKTOP, owner, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr); });
    Idle();
    EXPECT_FALSE(WinIsWindowEnabled(owner));
    Key(VK_ESC);
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_TRUE(WinIsWindowEnabled(owner));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);   // the activation came back to it
    // Still DID_CANCEL from the first run; without the reset, the checks on the second run could
    // not tell a running dialog from a dismissed one.
    result = 0;
    StartOnUi([&] { result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr); });
    Idle();
    const HWND dialog = WinQueryActiveWindow(HWND_DESKTOP);
    EXPECT_TRUE(WinIsWindowEnabled(owner));
    // The other window stays usable while the dialog runs: a click activates it.
    Click(owner);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner);
    // Zero means that WinDlgBox has not returned: activating another window leaves the dialog
    // running.
    EXPECT_EQ(result, 0u);
    // Posted to the dialog itself, because the owner is active now and would receive a typed
    // Escape.
    WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    Idle();
    EXPECT_EQ(result, DID_CANCEL);
}

TEST_F(DialogManager, DialogInsideAWindowLeavesEscapeAndCommandsToItsParent) {
    HWND frame = NULLHANDLE, page = NULLHANDLE;
    OnUi([&] {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Notebook", 0, NULLHANDLE, 1, nullptr);
        WinSetWindowPos(frame, HWND_TOP, 10, 10, 500, 400, SWP_MOVE | SWP_SIZE);
        // The frame is both parent and owner, which makes the dialog a child page inside it
        // instead of a window on the desktop.
        page = WinLoadDlg(frame, frame, RecordingDlgProc, NULLHANDLE, kPickDialog, nullptr);
        WinSetActiveWindow(HWND_DESKTOP, frame);
        // Focus is given to the page, not to a control, so that the check below shows the page
        // passing it on.
        WinSetFocus(HWND_DESKTOP, page);
    });
    Idle();
    ASSERT_NE(page, NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(page, QW_PARENT), frame);
    EXPECT_EQ(WinQueryWindow(Focus(), QW_PARENT), WinWindowFromID(page, kSimpleCombo));   // on to its first control
    Key(VK_ESC);
    Click(WinWindowFromID(page, DID_OK));
    EXPECT_EQ(Events().TakeOf(DID_OK), std::vector<Event>{Command(DID_OK)});
    // A press of OK reaches the page's procedure as a command, but the default handling does not
    // dismiss a page that sits inside another window.
    EXPECT_TRUE(WinIsWindowVisible(page));
    EXPECT_TRUE(Events().TakeOf(DID_CANCEL).empty());
}

}  // namespace
}  // namespace pm::test
