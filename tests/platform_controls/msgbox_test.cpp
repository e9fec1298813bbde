// Message boxes: answered by a test or by the user's keys and clicks, modal to their owner,
// laid out and centred, and recorded.
#include <atomic>

#include "message_log.h"
#include "pm/button.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "pm/msgbox.h"
#include "pm/msgbox_testing.h"
#include "ui_fixture.h"

namespace pm::test {
namespace {

using pm::testing::MessageBoxShown;

// Runs message boxes against a real frame window and checks the answer, the disabling of owners,
// the layout and the record kept of each box. Answers come by two routes. With an answerer
// installed, WinMessageBox calls it while the box is up and returns its result, so the test can
// wait in OnUi. Otherwise Show starts the box without waiting, and the test drives it with keys,
// clicks or posted messages, calling Idle before it looks at the outcome. A box started by Show
// has to be answered before the next one is shown. SwallowClose consumes WM_CLOSE for the client.
MRESULT SwallowClose(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }

// Gives each test an active frame with a logging client, plus a second top-level window that is
// not related to it. That second window shows how far a box's disabling reaches.
class MessageBoxTest : public UiTest {
protected:
    void SetUp() override {
        OnUi([this] {
            RegisterLogClass(WinInitialize(0));
            ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
            frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kLogClass, "Playlist", 0, 0, 0, &client);
            React(client, {WM_CLOSE, SwallowClose});
            other = CreateLogWindow(HWND_DESKTOP, 10, 10, 100, 80);
            // Creating the second window may change the activation, so the frame is made active
            // last; tests later expect it to be active again once a box has gone.
            WinSetActiveWindow(HWND_DESKTOP, frame);
        });
        Idle();
    }
    // The answerer is held outside the fixture and its lambda refers to locals of the test, so it
    // must not outlive the test. An empty one also lets later boxes wait for real input.
    void TearDown() override { pm::testing::SetMessageBoxAnswerer({}); }

    // Shows a box owned by the client on the UI thread; it runs until answered.
    void Show(ULONG style, const char* text = "Update ID3/Tag info for song.mp3?") {
        // Zero marks "not answered yet". It is reset before the box starts, so that neither an
        // earlier answer is mistaken for the new one nor a new one overwritten.
        answer = 0;
        // Waiting for this call would block the test until the box is answered, and nobody could
        // answer it. The lambda keeps only the pointer to the text, so the string must live as
        // long as the box; the callers pass literals.
        StartOnUi([this, style, text] { answer = WinMessageBox(HWND_DESKTOP, client, text, "Update ID3/Tag info?", 42, style); });
        Idle();
        // The new box is found by being the active window, which holds only after Idle has let it
        // come up.
        box = WinQueryActiveWindow(HWND_DESKTOP);
    }
    // The box's button with that answer, its middle on the screen.
    POINTL ButtonCentre(ULONG mbid) {
        // The buttons are children of the box's client window and use their MBID value as window
        // id, hence the two lookups.
        const RECTL r = ScreenRect(WinWindowFromID(WinWindowFromID(box, FID_CLIENT), mbid));
        return {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    }

    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    HWND other = NULLHANDLE;
    HWND box = NULLHANDLE;
    // Written on the UI thread when the box returns and read by the test, hence atomic.
    std::atomic<ULONG> answer{0};
};

TEST_F(MessageBoxTest, TestAnswersAreRecordedAndTheOwnerIsDisabledMeanwhile) {
    bool ownerEnabled = true;
    bool boxShown = false;
    // Runs inside WinMessageBox, so the owner's state and the activation are sampled while the box
    // is still up. They are checked only after the call has returned.
    pm::testing::SetMessageBoxAnswerer([&](const MessageBoxShown& shown) {
        ownerEnabled = WinIsWindowEnabled(frame);
        boxShown = WinIsWindowVisible(shown.frame) && WinQueryActiveWindow(HWND_DESKTOP) == shown.frame;
        return MBID_NO;
    });
    ULONG result = 0;
    OnUi([&] { result = WinMessageBox(HWND_DESKTOP, client, "Save?", "Current playlist is modified.", 7, MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE); });
    EXPECT_EQ(result, MBID_NO);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    const std::vector<MessageBoxShown> shown = pm::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Current playlist is modified.");
    EXPECT_EQ(shown[0].text, "Save?");
    EXPECT_EQ(shown[0].style, MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE);
    EXPECT_EQ(shown[0].id, 7u);
    EXPECT_EQ(shown[0].owner, client);
    // The record outlives the box: its frame handle is still stored, but no longer names a window.
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, shown[0].frame));
}

TEST_F(MessageBoxTest, KeysAnswer) {
    struct Case {
        const char* name;
        ULONG style;
        std::vector<std::pair<USHORT, char32_t>> keys;   // vkey, character
        ULONG expected;
    };
    // Each row ends in an answer, so the box is gone before the next row shows its own. In the
    // last row focus starts on Retry, the first Left wraps to Cancel and the second returns to
    // Retry, which Space presses.
    const Case cases[] = {
        {"Enter presses the first button", MB_YESNO, {{VK_NEWLINE, 0}}, MBID_YES},
        {"Enter presses the chosen default", MB_YESNOCANCEL | MB_DEFBUTTON2, {{VK_NEWLINE, 0}}, MBID_NO},
        {"Escape cancels", MB_YESNOCANCEL, {{VK_ESC, 0}}, MBID_CANCEL},
        {"Escape is the only button", MB_OK | MB_ERROR, {{VK_ESC, 0}}, MBID_OK},
        {"Escape does nothing without Cancel; a mnemonic answers", MB_YESNO, {{VK_ESC, 0}, {0, U'n'}}, MBID_NO},
        {"Tab moves on, Enter presses the focused button", MB_OKCANCEL, {{VK_TAB, 0}, {VK_NEWLINE, 0}}, MBID_CANCEL},
        {"arrows wrap round", MB_RETRYCANCEL, {{VK_LEFT, 0}, {VK_LEFT, 0}, {VK_SPACE, U' '}}, MBID_RETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.style);
        for (const auto& [vkey, chr] : c.keys) desktop.Key(vkey, chr);
        Idle();
        EXPECT_EQ(answer, c.expected);
        EXPECT_TRUE(WinIsWindowEnabled(frame));
    }
}

TEST_F(MessageBoxTest, ClickedButtonAnswersAndCloseIsCancel) {
    Show(MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE);
    const POINTL no = ButtonCentre(MBID_NO);
    desktop.Click(no.x, no.y);
    Idle();
    EXPECT_EQ(answer, MBID_NO);

    Show(MB_OKCANCEL | MB_MOVEABLE);
    WinPostMsg(box, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Idle();
    EXPECT_EQ(answer, MBID_CANCEL);

    // Yes/No needs an answer: Close is disabled and does nothing.
    Show(MB_YESNO | MB_MOVEABLE);
    // The mask limits the reply to the disabled bit, so other attributes of the item cannot upset
    // the comparison.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(WinWindowFromID(box, FID_SYSMENU), MM_QUERYITEMATTR, MPFROM2SHORT(SC_CLOSE, FALSE),
                                    MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    WinPostMsg(box, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Idle();
    // Still the zero set by Show, so the box is open and must be answered below before the test
    // ends.
    EXPECT_EQ(answer, 0u);
    desktop.Key(0, 'y');
    Idle();
    EXPECT_EQ(answer, MBID_YES);
}

TEST_F(MessageBoxTest, OnlyAMoveableBoxMovesByItsTitleBar) {
    for (const ULONG style : {MB_OK, MB_OK | MB_MOVEABLE}) {
        SCOPED_TRACE(style);
        Show(style);
        const RECTL before = ScreenRect(box);
        const RECTL title = ScreenRect(WinWindowFromID(box, FID_TITLEBAR));
        // Gripping the middle of the title bar keeps clear of whatever sits at its ends.
        const POINTL grip{(title.xLeft + title.xRight) / 2, (title.yBottom + title.yTop) / 2};
        desktop.Drag(grip, {grip.x - 100, grip.y - 50});
        Idle();
        const RECTL after = ScreenRect(box);
        if (style & MB_MOVEABLE) {
            EXPECT_EQ(after.xLeft, before.xLeft - 100);
            EXPECT_EQ(after.yBottom, before.yBottom - 50);
        } else {
            EXPECT_EQ(after.xLeft, before.xLeft);
            EXPECT_EQ(after.yBottom, before.yBottom);
        }
        // Enter also proves that the box still takes input after the drag, and it closes the box
        // before the next style is tried.
        desktop.Key(VK_NEWLINE);
        Idle();
        EXPECT_EQ(answer, MBID_OK);
    }
}

TEST_F(MessageBoxTest, LongTextsWrapAndTheBoxIsCentred) {
    Show(MB_OK | MB_INFORMATION, "Short.");
    const RECTL small = ScreenRect(box);
    desktop.Key(VK_NEWLINE);
    Idle();
    Show(MB_OK | MB_INFORMATION,
         "A rather long message that has to be wrapped over several lines, because nobody wants to read a box "
         "that is wider than the screen.\nAnd a second paragraph.");
    const RECTL large = ScreenRect(box);
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    EXPECT_LE(large.xRight - large.xLeft, 520);
    EXPECT_GE(large.yTop - large.yBottom, (small.yTop - small.yBottom) + 2 * 12);   // two lines more than the icon takes
    // One pixel of tolerance covers the integer halving: edges at 100 and 401 give 250 although
    // the true middle is 250.5.
    EXPECT_LE(std::abs((large.xLeft + large.xRight) / 2 - cx / 2), 1);
    EXPECT_LE(std::abs((large.yBottom + large.yTop) / 2 - cy / 2), 1);
    desktop.Key(VK_NEWLINE);
    Idle();
}

TEST_F(MessageBoxTest, DesktopOwnedBoxHoldsEveryWindowOfTheThread) {
    std::vector<bool> enabled;
    pm::testing::SetMessageBoxAnswerer([&](const MessageBoxShown&) {
        // The comparisons turn BOOL into bool, since a braced list does not accept the narrowing
        // conversion.
        enabled = {WinIsWindowEnabled(frame) != FALSE, WinIsWindowEnabled(other) != FALSE};
        return MBID_OK;
    });
    ULONG result = 0;
    OnUi([&] {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        // With the desktop as owner there is no single frame to disable, so both top-level windows
        // have to be held.
        result = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Could not read MP3 song.", "Error", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    });
    EXPECT_EQ(result, MBID_OK);
    EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_TRUE(WinIsWindowEnabled(other));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
}

TEST_F(MessageBoxTest, NestedBoxesEnableOnlyWhatTheyDisabled) {
    std::vector<ULONG> results;
    pm::testing::SetMessageBoxAnswerer([&](const MessageBoxShown& shown) -> ULONG {
        if (shown.title == "outer") {
            // This call enters the same answerer again with the title "inner", which returns
            // MBID_OK. The inner result is therefore stored first, before the outer WinMessageBox
            // has returned, giving the order OK, Yes.
            results.push_back(WinMessageBox(HWND_DESKTOP, shown.frame, "inner text", "inner", 0, MB_OK));
            EXPECT_FALSE(WinIsWindowEnabled(frame));   // still held by the outer box
            return MBID_YES;
        }
        return MBID_OK;
    });
    OnUi([&] { results.push_back(WinMessageBox(HWND_DESKTOP, client, "outer text", "outer", 0, MB_YESNO)); });
    EXPECT_EQ(results, (std::vector<ULONG>{MBID_OK, MBID_YES}));
    EXPECT_TRUE(WinIsWindowEnabled(frame));
}

TEST_F(MessageBoxTest, CapturesOfAnErrorAndAQuestion) {
    const std::pair<ULONG, const char*> boxes[] = {
        {MB_OK | MB_ERROR | MB_MOVEABLE, "msgbox_error"},
        {MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE, "msgbox_query"},
        {MB_OK | MB_WARNING, "msgbox_warning"},
        {MB_OK | MB_INFORMATION, "msgbox_information"},
    };
    for (const auto& [style, name] : boxes) {
        Show(style, (style & MB_ERROR) ? "Could not write tag info to MP3. File might be corrupted." : "Update ID3/Tag info for Song title.mp3?");
        const RECTL r = ScreenRect(box);
        // The icon's coloured badge sits in the upper left of the box's light area (its symbol
        // in the middle is white or dark, so look left of it).
        const POINTL badge{r.xLeft + 3 + 18 + 16 - 10, r.yTop - 3 - 20 - 18 - 16 - 6};
        // The light area's own colour is the reference: the badge point must differ from it, while
        // the point 14 pixels further left must match it. Together they pin down the badge's left
        // edge.
        const ULONG paper = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0));
        EXPECT_NE(ScreenPixel(desktop, badge.x, badge.y), paper);
        EXPECT_EQ(ScreenPixel(desktop, badge.x - 14, badge.y), paper);
        EXPECT_TRUE(desktop.CaptureDesktop(CapturePath(name)));
        // Escape closes every style in the list, as Cancel where there is one and as OK where that
        // is the only button.
        desktop.Key(VK_ESC);
        Idle();
    }
}

}  // namespace
}  // namespace pm::test
