// Check boxes and radio buttons: clicks, keys and messages, groups, what the owner is told,
// and how they work with the dialog manager.
#include "control_fixture.h"
#include "page_ids.h"
#include "pm/button.h"
#include "pm/dialog.h"

// Declared outside pm::test because a declaration inside would name a different function. It has
// to run before the dialog templates can be loaded.
BOOL RegisterNotebookTestResources();

namespace pm::test {
namespace {

constexpr LONG kHeight = 20;

// Puts buttons straight into the owner window, with no dialog manager between, so what is tested
// is the button's own behaviour.
class CheckRadioTest : public ControlTest {
protected:
    // Buttons go below the ones made before, so their order is the order they are made in.
    HWND Make(const char* text, ULONG style, USHORT id) {
        // The first button is at y 260 and each later one 20 lower. HWND_BOTTOM also puts it last
        // among its siblings, and that order decides which buttons form a group.
        const LONG y = 260 - kHeight * static_cast<LONG>(made++);
        return WinCreateWindow(owner, WC_BUTTON, text, WS_VISIBLE | style, 20, y, 150, kHeight, owner, HWND_BOTTOM, id,
                               nullptr, nullptr);
    }
    // x 6 is on the mark at the left of the button, and half the height is its middle.
    void ClickOn(HWND button) { Click(button, 6, kHeight / 2); }
    // Static, so that reactions written as lambdas without captures can call it too.
    static bool Checked(HWND button) { return SHORT1FROMMR(WinSendMsg(button, BM_QUERYCHECK, nullptr, nullptr)) != 0; }
    // Any radio button can be asked. The answer is the place of the checked one in its group,
    // counted from 0, or -1 if none is checked.
    static LONG CheckIndex(HWND button) { return LONGFROMMR(WinSendMsg(button, BM_QUERYCHECKINDEX, nullptr, nullptr)); }
    // The notice carries the button's id and the code in the first parameter and its window handle
    // in the second, which lets the owner's reaction find the button.
    Expected Clicked(HWND button) {
        return Notice(owner, WinQueryWindowUShort(button, QWS_ID), BN_CLICKED, static_cast<std::intptr_t>(button));
    }

    unsigned made = 0;
};

TEST_F(CheckRadioTest, AnAutomaticCheckBoxTogglesAndThenTellsTheOwner) {
    const HWND box = Make("~Mono", BS_AUTOCHECKBOX | WS_TABSTOP, 1050);
    // The owner reads the new state when it hears of the click.
    static bool seen[3];
    // Both are static because the reaction captures nothing. The count is set back at once, since
    // statics keep their values if the test is repeated in the same process.
    static int heard = 0;
    heard = 0;
    React(owner, {WM_CONTROL, [](HWND, ULONG, MPARAM, MPARAM mp2) {
                      seen[heard++] = Checked(HWNDFROMMP(mp2));
                      return MRESULT{};
                  }});
    ClickOn(box);
    EXPECT_TRUE(Checked(box));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), box);
    // The click has given the box the focus, so the space bar reaches it and toggles it like the
    // mouse does.
    desktop.Key(VK_SPACE, ' ');
    Idle();
    EXPECT_FALSE(Checked(box));
    WinSendMsg(box, BM_CLICK, nullptr, nullptr);
    EXPECT_TRUE(Checked(box));
    EXPECT_TRUE(SequenceMatches(Notifications(), {Clicked(box), Clicked(box), Clicked(box)}));
    EXPECT_EQ(heard, 3);
    // The mouse turns the box on, the key off and BM_CLICK on again. Had the owner been told
    // before the change, each of these values would be the other way round.
    EXPECT_TRUE(seen[0] && !seen[1] && seen[2]);
    // Set by the program: the state before comes back, the owner hears nothing.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(0), nullptr)), 1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(0), nullptr)), 0);
    EXPECT_FALSE(Checked(box));
    Idle();
    // The earlier call emptied the log, so anything found here would come from BM_SETCHECK.
    EXPECT_TRUE(SequenceMatches(Notifications(), {}));
}

TEST_F(CheckRadioTest, PlainKindsLeaveTheirStateToTheOwner) {
    const HWND box = Make("Box", BS_CHECKBOX, 1);
    const HWND radio = Make("Radio", BS_RADIOBUTTON | WS_GROUP, 2);
    ClickOn(box);
    ClickOn(radio);
    EXPECT_FALSE(Checked(box));
    EXPECT_FALSE(Checked(radio));
    EXPECT_TRUE(SequenceMatches(Notifications(), {Clicked(box), Clicked(radio)}));
    // The plain kinds only report the click, so the check has to be set by message.
    WinSendMsg(radio, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    EXPECT_TRUE(Checked(radio));
}

TEST_F(CheckRadioTest, ChoosingARadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // A group runs from one WS_GROUP button up to the next, so the first four windows are one
    // group and b1 and b2 the other.
    const HWND a1 = Make("File name", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 11);
    const HWND a2 = Make("Tag", BS_AUTORADIOBUTTON, 12);
    const HWND box = Make("Not a radio button", BS_AUTOCHECKBOX, 13);   // in the group, left alone
    const HWND a3 = Make("Both", BS_RADIOBUTTON, 14);                    // checked by the owner
    const HWND b1 = Make("Off", BS_AUTORADIOBUTTON | WS_GROUP, 21);
    const HWND b2 = Make("Once", BS_AUTORADIOBUTTON, 22);
    WinSendMsg(b2, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    WinSendMsg(a3, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    // a1, a2 and a3 are numbers 0, 1 and 2. The check box between them is skipped, or a3 would be
    // number 3.
    EXPECT_EQ(CheckIndex(a1), 2);   // counted among the radio buttons only

    // The click on an automatic button also unchecks a3, which is not automatic itself, but
    // touches neither the check box nor the other group.
    ClickOn(a2);
    EXPECT_TRUE(Checked(a2));
    EXPECT_FALSE(Checked(a1));
    EXPECT_FALSE(Checked(a3));
    EXPECT_TRUE(Checked(box));
    EXPECT_TRUE(Checked(b2));
    for (const HWND member : {a1, a2, a3}) EXPECT_EQ(CheckIndex(member), 1);
    EXPECT_EQ(CheckIndex(b1), 1);
    ClickOn(a2);   // checked already: it stays so, and the owner hears of the click
    EXPECT_TRUE(Checked(a2));
    EXPECT_TRUE(SequenceMatches(Notifications(), {Clicked(a2), Clicked(a2)}));
    // Unchecking by message checks no other button in its place, so a group can be left with none.
    WinSendMsg(b2, BM_SETCHECK, MPFROMSHORT(0), nullptr);
    EXPECT_EQ(CheckIndex(b1), -1);
}

TEST_F(CheckRadioTest, APressIsOnlyAClickWhenReleasedOnTheButton) {
    const HWND box = Make("Box", BS_AUTOCHECKBOX, 1);
    const POINTL on = OnDesktop(box, 6, kHeight / 2);
    const ULONG before = Pixel(box, 7, kHeight / 2);
    desktop.Press(on.x, on.y);
    Idle();
    EXPECT_NE(Pixel(box, 7, kHeight / 2), before);   // drawn pressed
    EXPECT_FALSE(Checked(box));
    // 60 pels up is well outside a button 20 high, so the release there must drop the press
    // without a toggle or a notice.
    desktop.MoveTo(on.x, on.y + 60);
    desktop.Release(on.x, on.y + 60);
    Idle();
    EXPECT_FALSE(Checked(box));
    WinEnableWindow(box, FALSE);
    ClickOn(box);
    EXPECT_FALSE(Checked(box));
    EXPECT_TRUE(SequenceMatches(Notifications(), {}));
}

TEST_F(CheckRadioTest, TheOwnerMayDestroyTheButtonItHearsOf) {
    const HWND box = Make("Box", BS_AUTOCHECKBOX, 1);
    // The button is gone by the time the owner's reply comes back, so its code must not rely on
    // the window after sending the notice.
    React(owner, {WM_CONTROL, [](HWND, ULONG, MPARAM, MPARAM mp2) {
                      WinDestroyWindow(HWNDFROMMP(mp2));
                      return MRESULT{};
                  }});
    ClickOn(box);
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, box));
    // The same reaction is still in force, so this takes the keyboard path through the same
    // destruction.
    const HWND radio = Make("Radio", BS_AUTORADIOBUTTON | WS_GROUP, 2);
    WinSetFocus(HWND_DESKTOP, radio);
    desktop.Key(VK_SPACE, ' ');
    Idle();
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, radio));
}

TEST_F(CheckRadioTest, CheckedFillsTheMarkAndTheFocusIsFramed) {
    const HWND box = Make("Mono", BS_AUTOCHECKBOX, 1);
    const HWND radio = Make("Tag", BS_AUTORADIOBUTTON | WS_GROUP, 2);
    // The top byte is masked off because Pixel and Picture mask it as well; otherwise equal
    // colours might not compare equal.
    const ULONG accent = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    const ULONG field = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)) & 0xFFFFFF;
    // Painting happens while the desktop runs, so the queue has to be idle before any pel is read.
    Idle();
    // Near the corner of the box, away from the mark; at the edge of the round button's inside.
    EXPECT_EQ(Pixel(box, 3, kHeight / 2 - 4), field);
    EXPECT_EQ(Pixel(radio, 4, kHeight / 2), field);
    for (const HWND b : {box, radio}) WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    Idle();
    EXPECT_EQ(Pixel(box, 3, kHeight / 2 - 4), accent);
    EXPECT_EQ(Pixel(radio, 4, kHeight / 2), accent);

    // Counts accent pels from x 16 on, past the mark. One picture is read for all of them instead
    // of one capture for each pel.
    auto accentRightOfTheMark = [&](HWND b) {
        const Picture picture = Look(b);
        int count = 0;
        for (LONG x = 16; x < 150; ++x) {
            for (LONG y = 0; y < kHeight; ++y) count += picture.At(x, y) == accent;
        }
        return count;
    };
    // The box is checked by now, so its accent fill must stay within the mark for the later count
    // to measure the focus frame alone.
    EXPECT_EQ(accentRightOfTheMark(box), 0);
    WinSetFocus(HWND_DESKTOP, box);
    Idle();
    EXPECT_GT(accentRightOfTheMark(box), 20);
}

// A dialog logs what its controls tell it.
MRESULT LoggingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Recorded before the default handling, which may dismiss the dialog on WM_COMMAND. All
    // messages, the recorded ones too, still go on to it.
    if (msg == WM_CONTROL || msg == WM_COMMAND) Log().Record(hwnd, msg, mp1, mp2);
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Runs the buttons inside loaded dialogs, where arrows, Tab, Enter and mnemonics pass through the
// dialog manager.
class CheckRadioDialogTest : public ControlTest {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterNotebookTestResources()); }
    HWND Load(ULONG id) {
        const HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, LoggingDlgProc, NULLHANDLE, id, nullptr);
        // SWP_SIZE is not among the flags, so the two zeros are ignored and the dialog keeps the
        // size of its template.
        WinSetWindowPos(dialog, HWND_TOP, 300, 300, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
        Idle();
        // Showing and activating the dialog can log notices, so the log is emptied only after the
        // desktop has come to rest.
        Log().Clear();
        return dialog;
    }
    void Key(USHORT vkey, std::uint32_t chr = 0) {
        desktop.Key(vkey, chr);
        Idle();
    }
};

TEST_F(CheckRadioDialogTest, ArrowsMoveWithinARadioGroupAndCheckWhatTheyReach) {
    const HWND dialog = Load(kScrollPage);
    auto item = [&](ULONG id) { return WinWindowFromID(dialog, id); };
    WinSetFocus(HWND_DESKTOP, item(kShowFileName));
    // From the file name, Down goes to the tag, then to both. The third Down wraps to the start,
    // and Up wraps back to both, which is index 2.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kShowBoth));
    Key(VK_DOWN);   // round to the first again
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kShowFileName));
    Key(VK_UP);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(kShowTag), BM_QUERYCHECKINDEX, nullptr, nullptr)), 2);
    // The other group has no checked button, and moving within the first must not give it one.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(kScrollOnce), BM_QUERYCHECKINDEX, nullptr, nullptr)), -1);
    const auto clicked = [&](ULONG id) { return MsgP(dialog, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(id), BN_CLICKED), MPFROMHWND(item(id))); };
    // Each arrow that reaches a button reports a click on it, so four moves give four notices.
    // Setting the focus by call gives none.
    EXPECT_TRUE(SequenceMatches(Notifications(), {clicked(kShowTag), clicked(kShowBoth), clicked(kShowFileName), clicked(kShowBoth)}));
    // Tab goes on to the other group, whose buttons the dialog manager tells apart by their code.
    Key(VK_TAB);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kScrollOff));
    EXPECT_EQ(ULONGFROMMP(WinSendMsg(item(kScrollOff), WM_QUERYDLGCODE, nullptr, nullptr)), DLGC_BUTTON | DLGC_RADIOBUTTON);
    // No virtual key is sent, only the character. It checks the third button of the group that has
    // the focus, index 2.
    Key(0, 'c');   // a mnemonic clicks its button
    EXPECT_EQ(LONGFROMMR(WinSendMsg(item(kScrollOff), BM_QUERYCHECKINDEX, nullptr, nullptr)), 2);
    WinDestroyWindow(dialog);
}

TEST_F(CheckRadioDialogTest, EnterOnACheckBoxPressesTheDefaultButtonWhichKeepsItsLook) {
    const HWND dialog = Load(kChoiceDialog);
    const HWND box = WinWindowFromID(dialog, kRememberBox);
    const HWND ok = WinWindowFromID(dialog, DID_OK);
    EXPECT_EQ(ULONGFROMMP(WinSendMsg(box, WM_QUERYDLGCODE, nullptr, nullptr)), DLGC_BUTTON | DLGC_CHECKBOX);
    const ULONG accent = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    WinSetFocus(HWND_DESKTOP, box);
    Key(VK_SPACE, ' ');
    Idle();
    // The default button has an accent frame two pels wide at its left edge. It must stay while
    // the focus is on a check box, since Enter still goes to that button.
    EXPECT_EQ(Pixel(ok, 0, 5), accent);   // still drawn as the default button
    EXPECT_EQ(Pixel(ok, 1, 5), accent);
    Key(VK_NEWLINE);
    // Space has checked the box, and Enter must not toggle it back.
    EXPECT_TRUE(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, nullptr, nullptr)));
    std::vector<LoggedMessage> commands;
    // The log also holds the WM_CONTROL notice from the space bar, so the commands are picked out
    // before they are counted.
    for (const LoggedMessage& m : Log().Take()) {
        if (m.msg == WM_COMMAND) commands.push_back(m);
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), DID_OK);
}

}  // namespace
}  // namespace pm::test
