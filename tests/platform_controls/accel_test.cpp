// Accelerator tables: which keys match an entry, and keys that become commands before they
// are delivered.
#include "controls/accel/accel_match.h"
#include "message_log.h"
#include "pm/accel.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "ui_fixture.h"

// Declared outside the namespaces, because inside them the name would mean a different function.
BOOL RegisterControlTestResources();

namespace pm::test {
namespace {

CHARMSG Key(USHORT fs, USHORT chr, USHORT vkey = 0) { return {fs, 1, 0, chr, vkey}; }

TEST(AccelMatch, KeysAgainstEntries) {
    struct Case {
        const char* name;
        ACCEL entry;
        CHARMSG key;
        bool matches;
    };
    // For characters the case is ignored: 'p' matches 'P', and 0xFC matches 0xDC, which differs by
    // 0x20. Ctrl with 's' may also arrive as the control code 0x13, which is 0x73 with the upper
    // three bits cleared. Shift that the entry does not ask for is tolerated for a letter but not
    // for a virtual key.
    const Case cases[] = {
        {"character", {AF_CHAR, 'p', 200}, Key(KC_CHAR, 'p'), true},
        {"character in the other case", {AF_CHAR, 'p', 200}, Key(KC_CHAR | KC_SHIFT, 'P'), true},
        {"another character", {AF_CHAR, 'p', 200}, Key(KC_CHAR, 'q'), false},
        {"character with Ctrl not asked for", {AF_CHAR, 'p', 200}, Key(KC_CTRL, 'p'), false},
        {"Ctrl+character", {AF_CHAR | AF_CONTROL, 's', 201}, Key(KC_CTRL, 's'), true},
        {"Ctrl+character typed as a control code", {AF_CHAR | AF_CONTROL, 's', 201}, Key(KC_CTRL, 0x13), true},
        {"Alt needed", {AF_CHAR | AF_ALT, 'x', 207}, Key(KC_CHAR, 'x'), false},
        {"Shift asked for and missing", {AF_CHAR | AF_SHIFT, 0xFC, 201}, Key(KC_CHAR, 0xFC), false},
        {"Latin-1 letter in the other case", {AF_CHAR | AF_SHIFT, 0xFC, 201}, Key(KC_CHAR | KC_SHIFT, 0xDC), true},
        {"virtual key", {AF_VIRTUALKEY, VK_F5, 202}, Key(KC_VIRTUALKEY, 0, VK_F5), true},
        {"virtual key with Shift not asked for", {AF_VIRTUALKEY, VK_F5, 202}, Key(KC_VIRTUALKEY | KC_SHIFT, 0, VK_F5), false},
        {"virtual key with its shift keys", {AF_VIRTUALKEY | AF_ALT, VK_F4, SC_CLOSE}, Key(KC_VIRTUALKEY | KC_ALT, 0, VK_F4), true},
        {"key release", {AF_VIRTUALKEY, VK_F5, 202}, Key(KC_VIRTUALKEY | KC_KEYUP, 0, VK_F5), false},
        {"character entry and a key without character", {AF_CHAR, 'p', 200}, Key(KC_VIRTUALKEY, 0, VK_F5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ctl::AccelMatches(c.entry, c.key), c.matches);
    }
}

MRESULT SwallowClose(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }

class AccelTest : public UiTest {
protected:
    void SetUp() override {
        // Windows belong to the thread that creates them, so all of this runs on the UI thread.
        OnUi([this] {
            RegisterControlTestResources();
            const HAB hab = WinInitialize(0);
            RegisterLogClass(hab);
            ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
            frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kLogClass, "Accelerators", 0, 0, 0, &client);
            React(client, {WM_CLOSE, SwallowClose});   // the default would end the UI thread's loop
            table = WinLoadAccelTable(hab, 0, 300);
            // The table is attached to the frame while the focus goes to the client, so keys meant
            // for the client are looked up in its frame's table.
            WinSetAccelTable(hab, table, frame);
            WinSetFocus(HWND_DESKTOP, client);
        });
        Idle();
        Log().Clear();
    }

    // What the client and frame got of the keys: commands and characters.
    std::vector<LoggedMessage> KeyNews() {
        std::vector<LoggedMessage> news;
        for (const LoggedMessage& m : Log().Take()) {
            // Other traffic, such as painting, is dropped so that the tests can compare whole
            // sequences.
            if (m.msg == WM_COMMAND || m.msg == WM_SYSCOMMAND || m.msg == WM_CHAR || m.msg == WM_CLOSE) news.push_back(m);
        }
        return news;
    }

    // The second half of mp2 is FALSE because the command did not come from the pointer.
    static Expected Accel(HWND hwnd, USHORT cmd) {
        return MsgP(hwnd, WM_COMMAND, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    }

    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    HACCEL table = NULLHANDLE;
};

TEST_F(AccelTest, MatchingKeysReachTheClientAsCommandsInsteadOfCharacters) {
    ASSERT_NE(table, NULLHANDLE);
    EXPECT_EQ(WinQueryAccelTable(NULLHANDLE, frame), table);
    desktop.Key(0, 'p');
    desktop.Key(VK_F5);
    desktop.Key(0, 's', KC_CTRL);
    desktop.KeyDown(0, 'q');
    Idle();
    // p, F5 and Ctrl+s become 200, 202 and 201. The optional characters allow for the release of
    // each key. q has no entry and is just pressed, so it must arrive as one character.
    EXPECT_TRUE(SequenceMatches(KeyNews(), {Accel(client, 200), Optional(client, WM_CHAR), Accel(client, 202),
                                            Optional(client, WM_CHAR), Accel(client, 201), Optional(client, WM_CHAR),
                                            Msg(client, WM_CHAR)}));
}

TEST_F(AccelTest, SystemCommandEntriesGoToTheFrame) {
    desktop.Key(VK_F4, 0, KC_ALT);
    Idle();
    // Alt+F4 carries SC_CLOSE. The client sees the resulting WM_CLOSE and no WM_COMMAND.
    EXPECT_TRUE(SequenceMatches(KeyNews(), {Msg(client, WM_CLOSE), Optional(client, WM_CHAR)}));
}

TEST_F(AccelTest, NoCommandsForADisabledFrameOrAfterTheTableIsGone) {
    OnUi([this] {
        WinEnableWindow(frame, FALSE);
        // The focus is set again after the frame is disabled, so that the key still goes to the
        // client.
        WinSetFocus(HWND_DESKTOP, client);
    });
    Log().Clear();
    desktop.KeyDown(0, 'p');
    Idle();
    EXPECT_TRUE(SequenceMatches(KeyNews(), {Msg(client, WM_CHAR)}));
    OnUi([this] {
        WinEnableWindow(frame, TRUE);
        WinDestroyAccelTable(table);
    });
    // Destroying the table also detaches it from the frame, so p is delivered as a plain character
    // afterwards.
    EXPECT_EQ(WinQueryAccelTable(NULLHANDLE, frame), NULLHANDLE);
    desktop.KeyDown(0, 'p');
    Idle();
    EXPECT_TRUE(SequenceMatches(KeyNews(), {Msg(client, WM_CHAR)}));
}

TEST_F(AccelTest, MenusKeepTheirKeys) {
    HWND menu = NULLHANDLE;
    OnUi([&] { menu = WinLoadMenu(client, 0, 300); });
    // WinPopupMenu runs until the menu closes, so the call is started without waiting for it. It
    // captures locals by reference, which is why the menu must be closed before the test ends.
    StartOnUi([&] { WinPopupMenu(client, client, menu, 10, 100, 0, PU_KEYBOARD | PU_MOUSEBUTTON1); });
    Idle();
    Log().Clear();
    desktop.Key(VK_F5);   // an accelerator of the frame, but the menu owns the keyboard
    desktop.Key(VK_ESC);
    Idle();
    // Only the release of Escape, which comes after the menu has closed, reaches the client.
    EXPECT_TRUE(SequenceMatches(KeyNews(), {Optional(client, WM_CHAR)}));
}

TEST_F(AccelTest, CreatedTablesWorkLikeLoadedOnes) {
    // ACCELTABLE has room for one entry, so the second lies directly behind it in the same
    // structure and the count of 2 spans both.
    struct {
        ACCELTABLE head;
        ACCEL more[1];
    } data{{2, 0, {{AF_VIRTUALKEY, VK_F2, 600}}}, {{AF_CHAR, 'z', 601}}};
    HACCEL created = NULLHANDLE;
    OnUi([&] {
        created = WinCreateAccelTable(NULLHANDLE, &data.head);
        WinSetAccelTable(NULLHANDLE, created, frame);
    });
    desktop.Key(VK_F2);
    desktop.Key(0, 'Z', KC_SHIFT);
    desktop.Key(0, 'p');   // the old table is no longer the frame's
    Idle();
    // F2 gives 600, and the shifted Z matches the entry for 'z' and gives 601. p has no entry in
    // the new table, so its press and its release both arrive as characters.
    EXPECT_TRUE(SequenceMatches(KeyNews(), {Accel(client, 600), Optional(client, WM_CHAR), Accel(client, 601),
                                            Optional(client, WM_CHAR), Msg(client, WM_CHAR), Msg(client, WM_CHAR)}));
    OnUi([&] { WinDestroyAccelTable(created); });
}

}  // namespace
}  // namespace pm::test
