// Creating and destroying windows, their relations, words, texts, positions, frames,
// presentation parameters and system values.
#include <climits>
#include <cstring>

#include "pm/screen.h"

#include "message_log.h"

namespace pm::test {
namespace {

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        RegisterLogClass(desktop.Hab());
    }
    pm::testing::Desktop desktop;
};

// What WM_CREATE saw.
struct CreateSeen {
    PVOID ctlData = nullptr;
    CREATESTRUCT cs;
    bool parentSeesChild = false;
} g_create;

MRESULT CreateProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Log().Record(hwnd, msg, mp1, mp2);
    if (msg == WM_CREATE) {
        g_create.ctlData = mp1;
        g_create.cs = *static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2));
        // The window's text chooses the outcome: "refuse" makes the answer TRUE, which cancels the
        // creation, and other texts give FALSE. WM_CREATE is not passed on to the default
        // procedure.
        return MRFROMLONG(std::strcmp(g_create.cs.pszText, "refuse") == 0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(WindowsTest, CreationPassesItsDataThenSizesAndShows) {
    WinRegisterClass(desktop.Hab(), "Creating", CreateProc, 0, 0);
    int data = 0;
    const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 300, 300);
    // Removes the messages of the parent, so that the expected sequence holds the new window
    // alone.
    Log().Clear();
    const HWND w = WinCreateWindow(parent, "Creating", "title", WS_VISIBLE, 5, 6, 70, 80, parent, HWND_TOP, 42, &data,
                                   nullptr);
    ASSERT_NE(w, NULLHANDLE);
    EXPECT_EQ(g_create.ctlData, &data);
    EXPECT_EQ(g_create.cs.id, 42u);
    EXPECT_EQ(g_create.cs.cx, 70);
    EXPECT_EQ(g_create.cs.hwndParent, parent);
    EXPECT_STREQ(g_create.cs.pszClass, "Creating");
    // The order matters: the window learns of its creation first, then its size goes from 0 x 0 to
    // 70 x 80, and only then is it shown.
    EXPECT_SEQUENCE((std::vector<Expected>{Msg(w, WM_CREATE), MsgP(w, WM_SIZE, MPFROM2SHORT(0, 0), MPFROM2SHORT(70, 80)),
                                           MsgP(w, WM_SHOW, MPFROMLONG(TRUE), nullptr)}));
    EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 42);
    EXPECT_EQ(WinWindowFromID(parent, 42), w);
    EXPECT_EQ(WinQueryWindow(w, QW_OWNER), parent);
    // WM_CREATE answering TRUE refuses the window.
    EXPECT_EQ(WinCreateWindow(parent, "Creating", "refuse", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr),
              NULLHANDLE);
    const std::vector<LoggedMessage> refused = Log().Take();
    // A refused window gets WM_CREATE and then WM_DESTROY, with no size or show message. Its
    // handle has to be taken from the log, because WinCreateWindow returned NULLHANDLE.
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1].msg, WM_DESTROY);
    EXPECT_FALSE(WinIsWindow(desktop.Hab(), refused[1].hwnd));
}

TEST_F(WindowsTest, DestroyTellsTheParentFirstWhileItsChildrenStillExist) {
    const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100);
    const HWND child = CreateLogWindow(parent, 0, 0, 10, 10);
    const HWND grandchild = CreateLogWindow(child, 0, 0, 5, 5);
    // The lambda below captures nothing, and static variables are the locals it can use without a
    // capture.
    static HWND s_child;
    static bool s_childAlive;
    s_child = child;
    Reaction check{WM_DESTROY, [](HWND, ULONG, MPARAM, MPARAM) {
                       // Runs while the parent handles WM_DESTROY, so it records whether the child
                       // is still a window at that moment. A parent can therefore still reach its
                       // children during its own clean-up.
                       s_childAlive = WinIsWindow(NULLHANDLE, s_child);
                       return MRFROMLONG(0);
                   }};
    React(parent, check);
    Log().Clear();
    EXPECT_TRUE(WinDestroyWindow(parent));
    EXPECT_TRUE(s_childAlive);
    // Destruction runs from the top down: parent, child, grandchild. The WM_SHOW for hiding the
    // parent may come first but is not required.
    EXPECT_SEQUENCE((std::vector<Expected>{Optional(parent, WM_SHOW), Msg(parent, WM_DESTROY), Msg(child, WM_DESTROY),
                                           Msg(grandchild, WM_DESTROY)}));
    for (HWND h : {parent, child, grandchild}) EXPECT_FALSE(WinIsWindow(desktop.Hab(), h));
}

TEST_F(WindowsTest, WindowWordsHoldAPointerInFourBytesAndFailOutsideThem) {
    // The last argument reserves four bytes of window words, offsets 0 to 3.
    WinRegisterClass(desktop.Hab(), "FourBytes", WinDefWindowProc, 0, 4);
    const HWND w = WinCreateWindow(HWND_DESKTOP, "FourBytes", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    int state = 0;
    EXPECT_TRUE(WinSetWindowPtr(w, 0, &state));
    EXPECT_EQ(WinQueryWindowPtr(w, 0), &state);
    // Offset 4 is the first byte behind the reserved ones. The ULONG at offset 2 in the next check
    // would need bytes 2 to 5, so it begins inside but ends outside and must fail as well.
    EXPECT_FALSE(WinSetWindowPtr(w, 4, &state));
    EXPECT_FALSE(WinSetWindowULong(w, 2, 1));
    EXPECT_TRUE(WinSetWindowULong(w, QWL_USER, 77));
    EXPECT_EQ(WinQueryWindowULong(w, QWL_USER), 77u);
    // QWL_USER has storage of its own here: writing 77 there leaves the pointer at offset 0 as it
    // was.
    EXPECT_EQ(WinQueryWindowPtr(w, 0), &state);
}

TEST_F(WindowsTest, TextIsSetQueriedAndCutToTheBuffer) {
    const HWND w = CreateLogWindow(HWND_DESKTOP, 0, 0, 1, 1);
    // The literal is split because "4" is a hexadecimal digit and would otherwise become part of
    // the \x9F escape. The length is counted in bytes: 8 for "Zephtun " with its space, 2 for the
    // UTF-8 character and 1 for the digit, 11 in all.
    EXPECT_TRUE(WinSetWindowText(w, "Zephtun \xC3\x9F" "4"));
    EXPECT_EQ(WinQueryWindowTextLength(w), 11);
    char buffer[6];
    // A buffer of six takes five characters and the terminating zero, and the returned count
    // leaves the zero out.
    EXPECT_EQ(WinQueryWindowText(w, sizeof buffer, buffer), 5);
    EXPECT_STREQ(buffer, "Zepht");
    // A null text is accepted and empties the window text.
    EXPECT_TRUE(WinSetWindowText(w, nullptr));
    EXPECT_EQ(WinQueryWindowTextLength(w), 0);
}

// A window created later lies above its siblings, so second is on top until first is raised. Point
// (40, 40) lies in both children, which makes the hit depend on the Z-order alone, while (5, 5)
// lies in neither and yields the parent.
TEST_F(WindowsTest, ZOrderQueriesAndPointsMapBetweenWindows) {
    const HWND parent = CreateLogWindow(HWND_DESKTOP, 100, 50, 200, 200);
    const HWND first = CreateLogWindow(parent, 10, 10, 50, 50);
    const HWND second = CreateLogWindow(parent, 30, 30, 50, 50);
    EXPECT_EQ(WinQueryWindow(parent, QW_TOP), second);
    EXPECT_EQ(WinQueryWindow(second, QW_NEXT), first);
    EXPECT_EQ(WinQueryWindow(first, QW_PREV), second);
    EXPECT_EQ(WinQueryWindow(parent, QW_BOTTOM), first);
    EXPECT_EQ(WinQueryWindow(first, QW_PARENT), parent);
    EXPECT_EQ(WinQueryWindow(parent, QW_PARENT), HWND_DESKTOP);
    POINTL p{40, 40};
    EXPECT_EQ(WinWindowFromPoint(parent, &p, TRUE), second);
    WinSetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    EXPECT_EQ(WinWindowFromPoint(parent, &p, TRUE), first);
    p = {5, 5};
    EXPECT_EQ(WinWindowFromPoint(parent, &p, TRUE), parent);
    POINTL pts[2] = {{0, 0}, {5, 7}};
    // Mapping adds the origins on the way up: 100 + 30 = 130 and 50 + 30 = 80 for the first point,
    // and 130 + 5 = 135 for the x of the second.
    EXPECT_TRUE(WinMapWindowPoints(second, HWND_DESKTOP, pts, 2));
    EXPECT_EQ(pts[0].x, 130);
    EXPECT_EQ(pts[0].y, 80);
    EXPECT_EQ(pts[1].x, 135);
    // Only the first point is mapped back this time. The origin of first on the desktop is (110,
    // 60), so (130, 80) becomes (20, 20).
    EXPECT_TRUE(WinMapWindowPoints(HWND_DESKTOP, first, pts, 1));
    EXPECT_EQ(pts[0].x, 20);
    EXPECT_EQ(pts[0].y, 20);
}

TEST_F(WindowsTest, SetWindowPosSendsSizeAndMoveAndTracksMinimize) {
    const HWND w = CreateLogWindow(HWND_DESKTOP, 10, 20, 30, 40);
    Log().Clear();
    EXPECT_TRUE(WinSetWindowPos(w, HWND_TOP, 50, 60, 260, 96, SWP_MOVE | SWP_SIZE));
    // WM_SIZE carries the old size and then the new one, and comes before WM_MOVE even though both
    // changes were made in one call.
    EXPECT_SEQUENCE((std::vector<Expected>{MsgP(w, WM_SIZE, MPFROM2SHORT(30, 40), MPFROM2SHORT(260, 96)),
                                           Msg(w, WM_MOVE)}));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(w, &swp));
    EXPECT_EQ(swp.x, 50);
    EXPECT_EQ(swp.cy, 96);
    EXPECT_FALSE(swp.fl & SWP_MINIMIZE);
    // Neither SWP_MOVE nor SWP_SIZE is given, so the zeros are not taken as a position and size. A
    // minimized window counts as not visible.
    EXPECT_TRUE(WinSetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE | SWP_ZORDER));
    WinQueryWindowPos(w, &swp);
    EXPECT_TRUE(swp.fl & SWP_MINIMIZE);
    EXPECT_FALSE(WinIsWindowVisible(w));
    EXPECT_TRUE(WinSetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ZORDER));
    WinQueryWindowPos(w, &swp);
    EXPECT_FALSE(swp.fl & SWP_MINIMIZE);
    EXPECT_TRUE(WinIsWindowVisible(w));
    RECTL r;
    WinQueryWindowRect(w, &r);
    // Restoring brings back the 260 x 96 from before minimizing, although the restoring call
    // passed zeros too.
    EXPECT_EQ(r.xRight, 260);
    EXPECT_EQ(r.yTop, 96);
}

TEST_F(WindowsTest, FrameClientFillsTheFrameInsideItsBorderAndCloseEndsTheLoop) {
    ULONG flags = FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON | FCF_AUTOICON;
    HWND client = NULLHANDLE;
    // The style is 0, without WS_VISIBLE, so the frame stays hidden until SWP_SHOW below. The
    // client comes from the same call, as a child of the frame with the id FID_CLIENT.
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kLogClass, "Zephtun", 0, NULLHANDLE, 1, &client);
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_NE(client, NULLHANDLE);
    EXPECT_FALSE(WinIsWindowVisible(frame));
    EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
    EXPECT_EQ(WinQueryWindow(client, QW_PARENT), frame);
    WinSetWindowPos(frame, HWND_TOP, 20, 30, 260, 96, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ZORDER);
    SWP swp;
    WinQueryWindowPos(client, &swp);
    // The border width is queried and not written as a number. The client starts one border in
    // from the frame's lower left corner and loses two borders in each direction.
    const LONG border = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    EXPECT_EQ(swp.x, border);
    EXPECT_EQ(swp.y, border);
    EXPECT_EQ(swp.cx, 260 - 2 * border);
    EXPECT_EQ(swp.cy, 96 - 2 * border);
    char title[16];
    WinQueryWindowText(frame, sizeof title, title);
    EXPECT_STREQ(title, "Zephtun");
    // The message is posted, so it is handled only once the loop runs. Closing the frame must end
    // that loop with Quit and not leave it idle.
    WinPostMsg(frame, WM_CLOSE, nullptr, nullptr);
    EXPECT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Quit);
}

TEST_F(WindowsTest, PresParamsAreInheritedAndChangesAnnounced) {
    const HWND parent = CreateLogWindow(HWND_DESKTOP, 0, 0, 100, 100);
    const HWND child = CreateLogWindow(parent, 0, 0, 10, 10);
    Log().Clear();
    const char font[] = "8.Helv";
    // The size includes the terminating zero, 7 bytes for "8.Helv", and the query below returns
    // the same 7.
    ASSERT_TRUE(WinSetPresParam(parent, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font)));
    // The child is told as well, because a parameter it inherits has changed for it too.
    EXPECT_SEQUENCE((std::vector<Expected>{MsgP(parent, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), nullptr),
                                           MsgP(child, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), nullptr)}));
    char buffer[250] = {};
    ULONG found = 0;
    EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, &found, sizeof buffer, buffer, 0), sizeof font);
    EXPECT_EQ(found, PP_FONTNAMESIZE);
    EXPECT_STREQ(buffer, "8.Helv");
    // The child has no font of its own, so the query finds nothing once inheritance is switched
    // off.
    EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, &found, sizeof buffer, buffer, QPF_NOINHERIT), 0u);
    ULONG colour = 0x440000;
    WinSetPresParam(child, PP_BACKGROUNDCOLOR, sizeof colour, &colour);
    ULONG back = 0;
    // Two ids are asked for in order of preference. No foreground colour is set on the child or
    // its parent, so the second id answers, and found tells the caller which of the two it was.
    EXPECT_EQ(WinQueryPresParam(child, PP_FOREGROUNDCOLOR, PP_BACKGROUNDCOLOR, &found, sizeof back, &back, 0), 4u);
    EXPECT_EQ(found, PP_BACKGROUNDCOLOR);
    EXPECT_EQ(back, 0x440000u);
    EXPECT_TRUE(WinRemovePresParam(parent, PP_FONTNAMESIZE));
    EXPECT_FALSE(WinRemovePresParam(parent, PP_FONTNAMESIZE));
    // The child held no copy: when the parent's font is removed, the inherited value is gone as
    // well.
    EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, &found, sizeof buffer, buffer, 0), 0u);
}

TEST_F(WindowsTest, PlacesOnScreenKeepWindowsWhollyOnTheScreen) {
    // The screen is 1024 x 768; the window 260 x 96 unless said otherwise.
    struct Case {
        const char* what;
        POINTL wanted;
        SIZEL size;
        POINTL placed;
    };
    // The origin is the lower left corner, so the furthest places for 260 x 96 are 1024 - 260 =
    // 764 and 768 - 96 = 672. For the window that is too large, y is 768 - 1000 = -232, which puts
    // its top edge at the top of the screen. The INT_MAX cases would overflow if the size were
    // added to the wanted position as an int.
    const Case cases[] = {
        {"on the screen", {100, 100}, {260, 96}, {100, 100}},
        {"off to the right and above", {5000, 3000}, {260, 96}, {764, 672}},
        {"off to the left and below", {-5000, -3000}, {260, 96}, {0, 0}},
        {"at the ends of the range", {INT_MAX, INT_MIN}, {260, 96}, {764, 0}},
        {"at the other ends", {INT_MIN, INT_MAX}, {260, 96}, {0, 672}},
        {"larger than the screen keeps its top-left corner", {10, 10}, {2000, 1000}, {0, -232}},
        {"a negative size counts as none", {2000, 2000}, {-5, -5}, {1024, 768}},
    };
    for (const Case& c : cases) {
        const POINTL placed = PmPlaceOnScreen(c.wanted, c.size);
        EXPECT_EQ(placed.x, c.placed.x) << c.what;
        EXPECT_EQ(placed.y, c.placed.y) << c.what;
    }
}

TEST_F(WindowsTest, SystemValuesColoursPointersAndAlarms) {
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 768);
    // The colour indexes are fixed negative numbers, and callers may hold them as plain values, so
    // renumbering them would break such callers.
    EXPECT_EQ(SYSCLR_DIALOGBACKGROUND, -34);
    EXPECT_EQ(SYSCLR_FIELDBACKGROUND, -42);
    EXPECT_EQ(SYSCLR_SHADOWHILITEBGND, -50);
    EXPECT_NE(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0),
              WinQuerySysColor(HWND_DESKTOP, SYSCLR_SHADOWHILITEBGND, 0));
    const HPOINTER file = WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE);
    ASSERT_NE(file, NULLHANDLE);
    // An unknown pointer id gives NULLHANDLE and not some default shape.
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 999, FALSE), NULLHANDLE);
    EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, file));
    // The shape is checked from both sides: as the headless desktop shows it, and as the handle
    // the API returns.
    EXPECT_EQ(desktop.PointerShape(), SPTR_FILE);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), file);
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_NOTE));
    EXPECT_EQ(desktop.Alarms(), (std::vector<ULONG>{WA_ERROR, WA_NOTE}));
    desktop.MoveTo(12, 34);
    // The move is input to the desktop, so the loop runs before the position is asked for.
    desktop.RunUntilIdle();
    POINTL p;
    WinQueryPointerPos(HWND_DESKTOP, &p);
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 34);
}

}  // namespace
}  // namespace pm::test
