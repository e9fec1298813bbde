// Notebooks: pages inserted and found, page dialogs loaded when first selected, turning by
// tabs and keys, the status line, the page area following the notebook.
#include <algorithm>
#include <cstring>
#include <map>

#include "control_fixture.h"
#include "page_ids.h"
#include "pm/button.h"
#include "pm/dialog.h"
#include "pm/gpi.h"
#include "pm/listbox.h"
#include "pm/notebook.h"
#include "pm/slider.h"

BOOL RegisterNotebookTestResources();

namespace pm::test {
namespace {

constexpr PCSZ kClientClass = "TestBookClient";
constexpr USHORT kNotebookId = 1000;
constexpr ULONG kNotebookStyle = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BKS_BACKPAGESBR | BKS_MAJORTABRIGHT | BKS_ROUNDEDTABS |
                                 BKS_SPIRALBIND | BKS_TABBEDDIALOG | BKS_STATUSTEXTCENTER;
static_assert(kNotebookStyle == 0x80032D11);

struct PageLayout {
    PCSZ tab;
    PCSZ status;   // null: the page shows no status text
    ULONG dialog;
};
constexpr PageLayout kPages[] = {{"~Audio", "Audio", kAudioPage},
                               {"~Decoder", "Decoder", kDecoderPage},
                               {"~Misc", "Misc", kMiscPage},
                               {"~Scroll", nullptr, kScrollPage}};

// The client of a settings window: it loads a page's dialog the first time the page is
// selected, with itself as parent and owner, and hands it to the notebook.
struct BookClient {
    HWND client = NULLHANDLE;
    HWND notebook = NULLHANDLE;
    std::vector<std::pair<ULONG, ULONG>> selections;   // (page on top before, page now)
    std::map<ULONG, int> loads;                        // dialog id -> times loaded
    bool destroyOnSelect = false;

    MRESULT Send(ULONG msg, MPARAM mp1, MPARAM mp2 = nullptr) const { return WinSendMsg(notebook, msg, mp1, mp2); }

    void Selected(const PAGESELECTNOTIFY& n) {
        selections.emplace_back(n.ulPageIdCur, n.ulPageIdNew);
        if (destroyOnSelect) {
            WinDestroyWindow(notebook);
            return;
        }
        const ULONG dialog = ULONGFROMMP(Send(BKM_QUERYPAGEDATA, MPFROMLONG(n.ulPageIdNew)));
        if (!dialog || Send(BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(n.ulPageIdNew))) return;
        const HWND page = WinLoadDlg(client, client, WinDefDlgProc, NULLHANDLE, dialog, nullptr);
        ++loads[dialog];
        if (!BOOLFROMMP(Send(BKM_SETPAGEWINDOWHWND, MPFROMLONG(n.ulPageIdNew), MPFROMHWND(page)))) WinDestroyWindow(page);
    }
};

bool IsWithin(HWND ancestor, HWND hwnd) {
    for (; hwnd && hwnd != HWND_DESKTOP; hwnd = WinQueryWindow(hwnd, QW_PARENT)) {
        if (hwnd == ancestor) return true;
    }
    return false;
}

MRESULT BookClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto* book = static_cast<BookClient*>(WinQueryWindowPtr(hwnd, QWL_USER));
    switch (msg) {
    case WM_CONTROL:
        if (book && SHORT1FROMMP(mp1) == kNotebookId && SHORT2FROMMP(mp1) == BKN_PAGESELECTED) {
            book->Selected(*static_cast<const PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2)));
        }
        return nullptr;
    case WM_SIZE:
        if (book && WinIsWindow(NULLHANDLE, book->notebook)) {
            WinSetWindowPos(book->notebook, NULLHANDLE, 0, 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2), SWP_SIZE | SWP_MOVE);
        }
        return nullptr;
    case WM_ERASEBACKGROUND: return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class NotebookTest : public ControlTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterNotebookTestResources());
        WinRegisterClass(desktop.Hab(), kClientClass, BookClientProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 4);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, "Settings", 0, NULLHANDLE, 0, &book.client);
        ASSERT_NE(frame, NULLHANDLE);
        WinSetWindowPtr(book.client, QWL_USER, &book);
        // The size a settings window opens with the first time.
        POINTL size{230, 95};
        WinMapDlgPoints(HWND_DESKTOP, &size, 1, TRUE);
        WinSetWindowPos(frame, HWND_TOP, 200, 200, size.x, size.y, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
        RECTL r;
        WinQueryWindowRect(book.client, &r);
        book.notebook = WinCreateWindow(book.client, WC_NOTEBOOK, "", kNotebookStyle, 0, 0, r.xRight, r.yTop, book.client,
                                        HWND_TOP, kNotebookId, nullptr, nullptr);
        ASSERT_NE(book.notebook, NULLHANDLE);
        static const char font[] = "8.Helv";
        WinSetPresParam(book.notebook, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
        ASSERT_TRUE(BOOLFROMMP(book.Send(BKM_SETNOTEBOOKCOLORS, MPFROMLONG(SYSCLR_FIELDBACKGROUND), MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX))));
        SizeTabsToTheirTexts();
        for (const PageLayout& page : kPages) {
            const USHORT status = page.status ? BKA_STATUSTEXTON : 0;
            const ULONG id = ULONGFROMMP(book.Send(BKM_INSERTPAGE, nullptr, MPFROM2SHORT(BKA_MAJOR | status | BKA_AUTOPAGESIZE, BKA_LAST)));
            ASSERT_NE(id, 0u);
            ids.push_back(id);
            book.Send(BKM_SETPAGEDATA, MPFROMLONG(id), MPFROMLONG(page.dialog));
            if (page.status) book.Send(BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(page.status));
            book.Send(BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(page.tab));
        }
        Idle();
    }
    void TearDown() override {
        if (WinIsWindow(NULLHANDLE, frame)) WinDestroyWindow(frame);
    }

    // As a settings window sizes its tabs: the widest tab text measured in the notebook's
    // font and 10 pels, the font's height and 12.
    void SizeTabsToTheirTexts() {
        const HPS hps = WinGetPS(book.notebook);
        FONTMETRICS metrics;
        ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof metrics, &metrics));
        LONG widest = 0;
        for (const PageLayout& page : kPages) {
            POINTL box[TXTBOX_COUNT];
            ASSERT_TRUE(GpiQueryTextBox(hps, static_cast<LONG>(std::strlen(page.tab)), page.tab, TXTBOX_COUNT, box));
            widest = std::max(widest, box[TXTBOX_CONCAT].x);
        }
        WinReleasePS(hps);
        tabSize = {widest + 10, metrics.lMaxBaselineExt + 12};
        ASSERT_TRUE(BOOLFROMMP(book.Send(BKM_SETDIMENSIONS, MPFROM2SHORT(tabSize.x, tabSize.y), MPFROMSHORT(BKA_MAJORTAB))));
    }
    ULONG QueryId(ULONG reference, USHORT which, USHORT kind = BKA_MAJOR) {
        return ULONGFROMMP(book.Send(BKM_QUERYPAGEID, MPFROMLONG(reference), MPFROM2SHORT(which, kind)));
    }
    ULONG Top() { return QueryId(0, BKA_TOP, 0); }
    HWND PageWindow(int page) { return HWNDFROMMP(book.Send(BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(ids[static_cast<std::size_t>(page)]))); }
    void TurnTo(int page) {
        book.Send(BKM_TURNTOPAGE, MPFROMLONG(ids[static_cast<std::size_t>(page)]));
        Idle();
    }
    // The middle of a page's tab on the desktop, found on the screen.
    POINTL TabCentre(int page);
    void ClickTab(int page) {
        const POINTL p = TabCentre(page);
        desktop.Click(p.x, p.y);
        Idle();
    }
    RECTL PageArea() {
        const HWND top = HWNDFROMMP(book.Send(BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(Top())));
        SWP swp;
        WinQueryWindowPos(top, &swp);
        return {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
    }

    HWND frame = NULLHANDLE;
    BookClient book;
    std::vector<ULONG> ids;
    POINTL tabSize{};   // as set with BKM_SETDIMENSIONS
};

POINTL NotebookTest::TabCentre(int page) {
    // Down the tabs' outer edge column, tabs are runs of pels that are not the paper around.
    RECTL r;
    WinQueryWindowRect(book.notebook, &r);
    const ULONG paper = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0)) & 0xFFFFFF;
    const Picture picture = Look(book.notebook);
    int seen = -1;
    bool inTab = false;
    LONG tabTop = 0;
    for (LONG y = r.yTop - 1; y >= 0; --y) {
        const bool onTab = picture.At(r.xRight - 3, y) != paper;
        if (onTab && !inTab) {
            ++seen;
            tabTop = y;
        }
        if (!onTab && inTab && seen == page) return OnDesktop(book.notebook, r.xRight - 12, (tabTop + y) / 2);
        inTab = onTab;
    }
    ADD_FAILURE() << "no tab " << page;
    return {};
}

TEST_F(NotebookTest, PagesAreFoundInOrderAndKeepTheirData) {
    EXPECT_EQ(Top(), ids[0]);   // the first page inserted went on top, untold
    EXPECT_TRUE(book.selections.empty());
    EXPECT_EQ(QueryId(0, BKA_FIRST), ids[0]);
    EXPECT_EQ(QueryId(0, BKA_LAST), ids[3]);
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        EXPECT_EQ(QueryId(ids[i], BKA_NEXT), ids[i + 1]);
        EXPECT_EQ(QueryId(ids[i + 1], BKA_PREV), ids[i]);
    }
    EXPECT_EQ(QueryId(ids[3], BKA_NEXT), 0u);
    EXPECT_EQ(QueryId(ids[0], BKA_PREV), 0u);
    EXPECT_EQ(LONGFROMMP(book.Send(BKM_QUERYPAGEID, MPFROMLONG(777), MPFROM2SHORT(BKA_NEXT, BKA_MAJOR))), BOOKERR_INVALID_PARAMETERS);
    EXPECT_EQ(LONGFROMMP(book.Send(BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(777))), BOOKERR_INVALID_PARAMETERS);
    EXPECT_EQ(PageWindow(2), NULLHANDLE);
    EXPECT_EQ(ULONGFROMMP(book.Send(BKM_QUERYPAGEDATA, MPFROMLONG(ids[2]))), kMiscPage);

    // A page without a tab sits between others, and is passed over when only tabs count.
    const ULONG tabless = ULONGFROMMP(book.Send(BKM_INSERTPAGE, MPFROMLONG(ids[1]), MPFROM2SHORT(BKA_AUTOPAGESIZE, BKA_NEXT)));
    ASSERT_NE(tabless, 0u);
    EXPECT_EQ(QueryId(ids[1], BKA_NEXT, 0), tabless);
    EXPECT_EQ(QueryId(ids[1], BKA_NEXT), ids[2]);
    EXPECT_EQ(ULONGFROMMP(book.Send(BKM_INSERTPAGE, MPFROMLONG(777), MPFROM2SHORT(BKA_MAJOR, BKA_NEXT))), 0u);
    EXPECT_FALSE(BOOLFROMMP(book.Send(BKM_SETTABTEXT, MPFROMLONG(777), MPFROMP("x"))));
    EXPECT_FALSE(BOOLFROMMP(book.Send(BKM_TURNTOPAGE, MPFROMLONG(777))));
    EXPECT_FALSE(BOOLFROMMP(book.Send(BKM_SETDIMENSIONS, MPFROM2SHORT(80, 20), MPFROMSHORT(0x0002))));
}

TEST_F(NotebookTest, APageIsLoadedTheFirstTimeItIsSelectedAndOnlyThen) {
    TurnTo(0);   // as a settings window does once its notebook is filled
    ASSERT_NE(PageWindow(0), NULLHANDLE);
    ClickTab(2);
    ClickTab(0);
    ClickTab(2);
    ClickTab(2);   // on top already: no turn
    TurnTo(2);                                               // asked for: told again
    const std::vector<std::pair<ULONG, ULONG>> expected{
        {ids[0], ids[0]}, {ids[0], ids[2]}, {ids[2], ids[0]}, {ids[0], ids[2]}, {ids[2], ids[2]}};
    EXPECT_EQ(book.selections, expected);
    EXPECT_EQ(book.loads, (std::map<ULONG, int>{{kAudioPage, 1}, {kMiscPage, 1}}));
    EXPECT_EQ(PageWindow(1), NULLHANDLE);
    // The pages live in the notebook; only the one on top is shown.
    EXPECT_EQ(WinQueryWindow(PageWindow(2), QW_PARENT), book.notebook);
    EXPECT_TRUE(WinIsWindowVisible(PageWindow(2)));
    EXPECT_FALSE(WinIsWindowVisible(PageWindow(0)));
}

TEST_F(NotebookTest, ThePageAreaFollowsTheNotebook) {
    TurnTo(1);
    const RECTL before = PageArea();
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    WinSetWindowPos(frame, NULLHANDLE, 0, 0, swp.cx + 80, swp.cy + 60, SWP_SIZE);
    Idle();
    const RECTL after = PageArea();
    EXPECT_EQ(after.xRight - after.xLeft, before.xRight - before.xLeft + 80);
    EXPECT_EQ(after.yTop - after.yBottom, before.yTop - before.yBottom + 60);
    // Wider tabs take their width from the page.
    book.Send(BKM_SETDIMENSIONS, MPFROM2SHORT(150, 30), MPFROMSHORT(BKA_MAJORTAB));
    Idle();
    EXPECT_LT(PageArea().xRight, after.xRight);
}

TEST_F(NotebookTest, TabsOnTheRightTakeTheSetSizeAndShowTheirTexts) {
    TurnTo(1);
    RECTL r;
    WinQueryWindowRect(book.notebook, &r);
    const ULONG paper = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0)) & 0xFFFFFF;
    const Picture picture = Look(book.notebook);
    // Down the column through the tabs' middles: four runs of tab, each as high as set and
    // inked with its text; the page on top reaches no further right than the tabs' left edge.
    const LONG middle = r.xRight - 2 - tabSize.x / 2;
    auto dark = [](ULONG rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 0x60; };
    std::vector<LONG> heights;
    std::vector<int> inked;
    bool inTab = false;
    for (LONG y = r.yTop - 1; y >= 0; --y) {
        const bool onTab = picture.At(middle, y) != paper;
        if (onTab && !inTab) {
            heights.push_back(0);
            inked.push_back(0);
        }
        if (onTab) {
            ++heights.back();
            for (LONG x = middle - tabSize.x / 2 + 3; x < middle + tabSize.x / 2 - 3; ++x) inked.back() += dark(picture.At(x, y));
        }
        inTab = onTab;
    }
    EXPECT_EQ(heights, std::vector<LONG>(4, tabSize.y));
    ASSERT_EQ(inked.size(), 4u);
    for (std::size_t i = 0; i < inked.size(); ++i) EXPECT_GT(inked[i], 15) << "tab " << i;
    EXPECT_LE(PageArea().xRight, r.xRight - 2 - tabSize.x);
}

TEST_F(NotebookTest, TheStatusLineShowsTheTextOfThePageOnTop) {
    TurnTo(0);
    const RECTL area = PageArea();
    const ULONG page = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_FIELDBACKGROUND, 0)) & 0xFFFFFF;
    // The columns with ink below the page area, right of the binding.
    auto inkInStatus = [&] {
        const Picture picture = Look(book.notebook);
        std::vector<LONG> inked;
        for (LONG x = area.xLeft + 10; x < area.xRight - 4; ++x) {
            for (LONG y = area.yBottom - 4; y > area.yBottom - 14; --y) {
                if (picture.At(x, y) != page) {
                    inked.push_back(x);
                    break;
                }
            }
        }
        return inked;
    };
    const std::vector<LONG> audio = inkInStatus();
    ASSERT_FALSE(audio.empty());
    // Centred on the page (which reaches a little further left, under the binding's holes).
    EXPECT_NEAR(audio.front() - area.xLeft, area.xRight - audio.back(), 16);
    EXPECT_GT(audio.front() - area.xLeft, 40);
    TurnTo(1);
    const std::vector<LONG> decoder = inkInStatus();
    EXPECT_GT(decoder.size(), audio.size());   // "Decoder" is the longer word
    TurnTo(3);
    EXPECT_TRUE(inkInStatus().empty());        // the Scroll page shows no status text
}

TEST_F(NotebookTest, KeysTurnThePagesAndTheFocusGoesAlong) {
    TurnTo(0);
    ClickTab(0);
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), book.notebook);
    desktop.Key(VK_DOWN);
    Idle();
    EXPECT_EQ(Top(), ids[1]);
    desktop.Key(VK_END);
    Idle();
    EXPECT_EQ(Top(), ids[3]);
    desktop.Key(VK_HOME);
    desktop.Key(VK_UP);   // nothing before the first page
    Idle();
    EXPECT_EQ(Top(), ids[0]);
    desktop.Key(0, 'd');   // the tab's mnemonic
    Idle();
    EXPECT_EQ(Top(), ids[1]);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book.notebook);

    // Tab goes into the page; from there Ctrl+PageDown turns and takes the focus along.
    desktop.Key(VK_TAB);
    Idle();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(PageWindow(1), kAutoPriorityBox));
    desktop.Key(VK_PAGEDOWN, 0, KC_CTRL);
    Idle();
    EXPECT_EQ(Top(), ids[2]);
    EXPECT_TRUE(IsWithin(PageWindow(2), WinQueryFocus(HWND_DESKTOP)));
    // Alt and a mnemonic no control of the page has.
    desktop.Key(0, 's', KC_ALT);
    Idle();
    EXPECT_EQ(Top(), ids[3]);
    desktop.Key(VK_PAGEUP, 0, KC_CTRL);
    Idle();
    EXPECT_EQ(Top(), ids[2]);
}

TEST_F(NotebookTest, TheOwnerMayDestroyTheNotebookWhenAPageIsSelected) {
    book.destroyOnSelect = true;
    ClickTab(1);
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, book.notebook));
    EXPECT_EQ(book.selections.size(), 1u);
}

TEST_F(NotebookTest, ParentsChangeOnlyBetweenChildWindowsOfOneTree) {
    const HWND page = WinLoadDlg(book.client, book.client, WinDefDlgProc, NULLHANDLE, kMiscPage, nullptr);
    ASSERT_NE(page, NULLHANDLE);
    EXPECT_FALSE(WinSetParent(page, HWND_DESKTOP, TRUE));
    EXPECT_FALSE(WinSetParent(frame, book.notebook, TRUE));
    EXPECT_FALSE(WinSetParent(book.client, book.notebook, TRUE));   // its own descendant
    EXPECT_TRUE(WinSetParent(page, book.notebook, TRUE));
    EXPECT_EQ(WinQueryWindow(page, QW_PARENT), book.notebook);
    EXPECT_EQ(WinQueryWindow(book.notebook, QW_TOP), page);
}

// A page shows one colour around its controls: the page dialog and the texts and boxes on it
// take the page colour, also when it changes after the pages were loaded.
TEST_F(NotebookTest, PagesAndTheirControlsArePaintedInThePageColour) {
    const auto sysRgb = [](LONG index) { return static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, index, 0)) & 0xFFFFFF; };
    const ULONG dialog = sysRgb(SYSCLR_DIALOGBACKGROUND);
    // Squares of 2 x 2 pels in the dialog background: a strip of it shows as many, while the
    // edges of text can blend to that grey only in single pels.
    const auto dialogSquares = [&](HWND window) {
        SWP swp;
        WinQueryWindowPos(window, &swp);
        const Picture picture = Look(window);
        int count = 0;
        for (LONG y = 0; y + 1 < swp.cy; ++y) {
            for (LONG x = 0; x + 1 < swp.cx; ++x) {
                count += picture.At(x, y) == dialog && picture.At(x + 1, y) == dialog && picture.At(x, y + 1) == dialog &&
                         picture.At(x + 1, y + 1) == dialog;
            }
        }
        return count;
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kPages[i].tab);
        TurnTo(i);
        EXPECT_EQ(Pixel(PageWindow(i), 0, 0), sysRgb(SYSCLR_FIELDBACKGROUND));
        EXPECT_EQ(dialogSquares(PageWindow(i)), 0);
    }
    const ULONG blue = 0xD0E0F0;
    ASSERT_TRUE(BOOLFROMMP(book.Send(BKM_SETNOTEBOOKCOLORS, MPFROMLONG(blue), MPFROMLONG(BKA_BACKGROUNDPAGECOLOR))));
    TurnTo(1);
    const HWND decoder = PageWindow(1);
    // The upper right corners, where the texts leave the background bare.
    for (const HWND window : {decoder, WinWindowFromID(decoder, kPriorityText), WinWindowFromID(decoder, kAutoPriorityBox)}) {
        SWP swp;
        WinQueryWindowPos(window, &swp);
        EXPECT_EQ(Pixel(window, swp.cx - 1, swp.cy - 1), blue) << "window " << WinQueryWindowUShort(window, QWS_ID);
    }
}

// Pictures for a person to look at, in <build>/captures: each page filled in as a settings
// notebook fills it.
TEST_F(NotebookTest, LooksLikeASettingsNotebook) {
    auto check = [](HWND page, ULONG id) { WinSendDlgItemMsg(page, id, BM_SETCHECK, MPFROMSHORT(1), nullptr); };
    auto slide = [](HWND page, ULONG id, LONG position) {
        WinSendDlgItemMsg(page, id, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(position));
    };
    TurnTo(0);
    const HWND audio = PageWindow(0);
    for (const char* device : {"Built-in audio", "USB headset", "HDMI output"}) {
        WinSendDlgItemMsg(audio, kDeviceList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(device));
    }
    WinSendDlgItemMsg(audio, kDeviceList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    check(audio, kMonoBox);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(audio, kDefaultDeviceBox));
    Idle();
    ASSERT_TRUE(desktop.CaptureWindow(frame, CapturePath("notebook_audio")));

    TurnTo(1);
    const HWND decoder = PageWindow(1);
    slide(decoder, kPrioritySlider, 40);
    slide(decoder, kBufferSlider, 8);
    check(decoder, kAutoBuffersBox);
    WinEnableControl(decoder, kBufferSlider, FALSE);
    WinEnableControl(decoder, kBufferText, FALSE);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(decoder, kPrioritySlider));
    Idle();
    ASSERT_TRUE(desktop.CaptureWindow(frame, CapturePath("notebook_decoder")));

    TurnTo(2);
    check(PageWindow(2), kAutoplayBox);
    ClickTab(2);   // the focus on the tabs
    ASSERT_TRUE(desktop.CaptureWindow(frame, CapturePath("notebook_misc")));

    TurnTo(3);
    const HWND scroll = PageWindow(3);
    check(scroll, kShowTag);
    check(scroll, kScrollContinuous);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(scroll, kShowTag));
    Idle();
    ASSERT_TRUE(desktop.CaptureWindow(frame, CapturePath("notebook_scroll")));
}

}  // namespace
}  // namespace pm::test
