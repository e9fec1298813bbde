// What the layer tells the desktop's own window manager about its top-level windows, read back
// from the headless backend: which windows are the program's and which are popups it must leave
// alone, their titles and icons, and which window a dialog belongs to (and stays above).
#include "backend/headless/headless_backend.h"
#include "message_log.h"
#include "pm/combobox.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "pm/resources.h"
#include "ui_fixture.h"

namespace pm::test {
namespace {

using backend::WindowKind;

// The icons of this folder, registered under a module of their own.
constexpr HMODULE kIconModule = 0x1C0;

// Each test starts with the log class and the icon folder registered on the UI thread. Windows are
// made there through OnUi, while the test body reads the resulting desktop entries from the
// backend.
class DesktopEntryTest : public UiTest {
protected:
    void SetUp() override {
        OnUi([] {
            RegisterLogClass(WinInitialize(0));
            PmRegisterResources(kIconModule, {}, ZEPHTUN_SOURCE_DIR "/tests/platform_frame");
        });
    }

    // Creates the frame and then places, sizes and shows it in one call. The rectangle holds
    // edges, so {100, 100, 400, 300} becomes a window of 300 by 200 at (100, 100). A caller that
    // has no use for the client handle may leave it null; the local variable then receives it. The
    // icon id is looked up in kIconModule.
    HWND MakeFrame(ULONG flags, PCSZ title, const RECTL& r, HWND* client = nullptr, ULONG iconId = 0) {
        HWND frame = NULLHANDLE;
        HWND unused = NULLHANDLE;
        OnUi([&] {
            ULONG fl = flags;
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fl, kLogClass, title, 0, kIconModule, iconId,
                                       client ? client : &unused);
            WinSetWindowPos(frame, HWND_TOP, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                            SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
        });
        return frame;
    }

    // The cast relies on the tests running with the headless backend as the current one. A window
    // without an entry fails the test, but an empty entry is returned so that the caller can carry
    // on without reading an empty optional.
    static backend::HeadlessBackend::DesktopEntry Entry(HWND hwnd) {
        auto* screen = static_cast<backend::HeadlessBackend*>(backend::Current());
        const auto entry = screen->EntryOf(hwnd);
        EXPECT_TRUE(entry.has_value()) << "no top-level window " << hwnd;
        return entry.value_or(backend::HeadlessBackend::DesktopEntry{});
    }
};

TEST_F(DesktopEntryTest, FramesWithATitleOrATaskListEntryAreTheProgramsAndTheRestArePopups) {
    HWND client = NULLHANDLE;
    // No title bar here: the task list flag alone has to make this frame one of the program's
    // windows.
    const HWND main = MakeFrame(FCF_DLGBORDER | FCF_TASKLIST | FCF_ICON, "Main", {100, 100, 400, 300}, &client);
    const HWND dialog = MakeFrame(FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, "Dialog", {150, 150, 350, 250});
    const HWND hint = MakeFrame(FCF_BORDER, "", {100, 80, 200, 96});
    HWND menu = NULLHANDLE, list = NULLHANDLE;
    OnUi([&] {
        // The desktop is the parent and the client only the owner, which makes the menu a
        // top-level window with an entry to read.
        menu = WinCreateWindow(HWND_DESKTOP, WC_MENU, nullptr, 0, 0, 0, 0, 0, client, HWND_TOP, 300, nullptr, nullptr);
        const HWND combo = WinCreateWindow(client, WC_COMBOBOX, "", WS_VISIBLE | CBS_DROPDOWN, 10, 10, 120, 100, client,
                                           HWND_TOP, 7, nullptr, nullptr);
        // A failed assertion here leaves only the lambda. The list handle then stays null, and the
        // assertion after the call ends the test itself.
        ASSERT_NE(combo, NULLHANDLE);
        // The list has to be dropped down before it is looked up; it is then found under the
        // desktop, not under the client that holds the combo box.
        WinSendMsg(combo, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr);
        list = WinWindowFromID(HWND_DESKTOP, CBID_LIST);
    });
    ASSERT_NE(list, NULLHANDLE) << "the drop-down list is a window of the desktop";
    const struct {
        const char* name;
        HWND hwnd;
        WindowKind kind;
    } cases[] = {
        {"main window without a title bar, in the task list", main, WindowKind::Normal},
        {"dialog", dialog, WindowKind::Normal},
        {"hint: a frame with a thin border only", hint, WindowKind::Popup},
        {"menu", menu, WindowKind::Popup},
        {"drop-down list of a combo box", list, WindowKind::Popup},
    };
    // The row's name goes into the message, and EXPECT lets the remaining windows be checked after
    // one fails.
    for (const auto& c : cases) EXPECT_EQ(Entry(c.hwnd).kind, c.kind) << c.name;
}

TEST_F(DesktopEntryTest, TheTitleFollowsTheFrameTextAndFcfIconGivesTheResourceIcon) {
    const HWND frame = MakeFrame(FCF_TITLEBAR | FCF_TASKLIST | FCF_ICON, "Playlist: \"Playlist.mpl\"", {100, 100, 400, 300},
                                 nullptr, 1);
    EXPECT_EQ(Entry(frame).title, "Playlist: \"Playlist.mpl\"");
    // Changing the text after creation shows that the entry follows the frame and is no snapshot
    // of its first title.
    OnUi([&] { WinSetWindowText(frame, "Zephtun - Song title.mp3"); });
    EXPECT_EQ(Entry(frame).title, "Zephtun - Song title.mp3");

    const gpi::Surface icon = Entry(frame).icon;
    // The size is asserted first, so that the pixels are read only from an icon that has them.
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    // Rows count from the bottom: in an icon 32 high, row 29 is the third from the top.
    EXPECT_EQ(icon.At(2, 29), 0x2A4D7Au) << "background, top left";
    EXPECT_EQ(icon.At(12, 8), 0xF2B33Du) << "the note's head";

    // The same id as the first frame, but without FCF_ICON: the id alone gives no icon.
    const HWND plain = MakeFrame(FCF_TITLEBAR | FCF_TASKLIST, "No icon asked for", {100, 100, 400, 300}, nullptr, 1);
    EXPECT_EQ(Entry(plain).icon.width, 0);
    // The reverse case: the flag is set but no icon has the id 2. The frame is still created, with
    // an icon of width 0.
    const HWND missing = MakeFrame(FCF_TITLEBAR | FCF_ICON, "No such icon", {100, 100, 400, 300}, nullptr, 2);
    EXPECT_EQ(Entry(missing).icon.width, 0);
}

TEST_F(DesktopEntryTest, AnOwnedDialogBelongsToItsOwnersFrameAndStaysAboveIt) {
    HWND mainClient = NULLHANDLE;
    // The dialog made below lies wholly within this frame's rectangle, while the other frame
    // starts at x = 600 and overlaps neither. The click further down depends on this.
    const HWND main = MakeFrame(FCF_TITLEBAR | FCF_TASKLIST, "Main", {100, 100, 500, 400}, &mainClient);
    const HWND other = MakeFrame(FCF_TITLEBAR | FCF_TASKLIST, "Other", {600, 100, 900, 400});
    const HWND dialog = MakeFrame(FCF_TITLEBAR | FCF_DLGBORDER, "Dialog", {200, 200, 400, 300});
    const HWND menu = [&] {
        HWND m = NULLHANDLE;
        OnUi([&] { m = WinCreateWindow(HWND_DESKTOP, WC_MENU, nullptr, 0, 0, 0, 0, 0, mainClient, HWND_TOP, 1, nullptr, nullptr); });
        return m;
    }();
    EXPECT_EQ(Entry(dialog).owner, NULLHANDLE);
    EXPECT_EQ(Entry(menu).owner, NULLHANDLE) << "popups belong to no window of the desktop";

    // Owned through the main window's client: the desktop hears of the frame.
    OnUi([&] { WinSetOwner(dialog, mainClient); });
    EXPECT_EQ(Entry(dialog).owner, main);

    // Activating the owner, or putting it on top, brings the dialog up with it.
    const auto topTwo = [&] {
        // Reads the two uppermost children of the desktop, top one first, in a single call on the
        // UI thread so that both belong to the same order.
        std::pair<HWND, HWND> top;
        OnUi([&] {
            top.first = WinQueryWindow(HWND_DESKTOP, QW_TOP);
            top.second = WinQueryWindow(top.first, QW_NEXT);
        });
        return top;
    };
    // The other frame is activated first, so that activating the main one is a real change.
    OnUi([&] { WinSetActiveWindow(HWND_DESKTOP, other); });
    OnUi([&] { WinSetActiveWindow(HWND_DESKTOP, main); });
    Idle();
    // Stacking and activation are separate: the dialog is on top, yet the main frame is the active
    // one.
    EXPECT_EQ(topTwo(), std::make_pair(dialog, main));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), main);
    const RECTL d = ScreenRect(dialog);
    // A click where the dialog covers the main window reaches the dialog.
    desktop.Click(d.xLeft + 50, d.yBottom + 20);
    Idle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dialog);
    // With SWP_ZORDER alone the four zeros are ignored. The main frame asks for the top and still
    // ends up second, below the dialog it owns.
    OnUi([&] { WinSetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER); });
    EXPECT_EQ(topTwo(), std::make_pair(dialog, main));

    // Given up by its owner, the dialog stays where it is and can go below.
    OnUi([&] { WinSetOwner(dialog, NULLHANDLE); });
    EXPECT_EQ(Entry(dialog).owner, NULLHANDLE);
    // The same call as before, now without the ownership, really puts the main frame on top.
    OnUi([&] { WinSetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER); });
    EXPECT_EQ(topTwo().first, main);
}

}  // namespace
}  // namespace pm::test
