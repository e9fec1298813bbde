// Dragging in the playlist window and dropping on the player, on the test host: rows moved
// with the mouse (one, or a selection), files dropped from another program into the list and
// onto the main window, and drops refused while songs are still being added.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "container_rows.h"
#include "player_fixture.h"
#include "host/resource_ids.h"
#include "playlist/add_queue.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "pm/drag_testing.h"

namespace {

class Dragging : public player_fixture::PlayerTest {
protected:
    // The front end started; message boxes are answered OK, except the one named in holdBox,
    // which waits for the test.
    void Begin(std::vector<std::string> arguments = {"-autoplay=off"}) {
        Start(std::move(arguments));
        pm::testing::SetMessageBoxAnswerer([this](const pm::testing::MessageBoxShown& box) -> ULONG {
            if (box.text == holdBox) return 0;
            return box.title == "Update ID3/Tag info?" ? ULONG{MBID_NO} : ULONG{MBID_OK};
        });
    }

    PlaylistWindow& Window() const { return host->Item<PlaylistWindow>(OrdPlaylistWindow); }
    HWND Container() const { return Window().PlaylistContainer; }
    pm::testing::Desktop& Screen() { return host->Screen(); }

    // Songs 1..count, played and shown in a new window: rows a..e stand for songs 1..5.
    void OpenWithSongs(int count) {
        FillList(count);
        State().FromPlaylist = false;
        Command(CMD_PLAYLIST);
        ASSERT_NE(Window().PlaylistClient, NULLHANDLE);
    }

    // The rows as letters: song 1 is "a".
    std::string Order() const {
        std::string order;
        for (const PlaylistRow* row : ContainerRows(Container())) {
            const std::string_view name = row->FileNameText.View();
            order += name.substr(0, 4) == "song" ? static_cast<char>('a' + std::stoi(std::string(name.substr(4))) - 1) : '?';
        }
        return order;
    }

    PlaylistRow* Row(char letter) const {
        for (PlaylistRow* row : ContainerRows(Container())) {
            if (row->FileNameText.View() == "song" + std::to_string(letter - 'a' + 1) + ".mp3") return row;
        }
        return nullptr;
    }

    // The middle of a row's file name, on the desktop.
    POINTL PointOn(char letter) const {
        QUERYRECORDRECT query;
        query.pRecord = reinterpret_cast<PRECORDCORE>(Row(letter));
        RECTL rect{};
        EXPECT_TRUE(LONGFROMMR(WinSendMsg(Container(), CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query))));
        POINTL point{(rect.xLeft + rect.xRight) / 2, (rect.yBottom + rect.yTop) / 2};
        WinMapWindowPoints(Container(), HWND_DESKTOP, &point, 1);
        return point;
    }

    // Below every row.
    POINTL EmptySpace() const {
        POINTL point = PointOn('a');
        POINTL bottom{0, 40};  // above the scroll bars
        WinMapWindowPoints(Container(), HWND_DESKTOP, &bottom, 1);
        point.y = bottom.y;
        return point;
    }

    void Select(std::initializer_list<char> letters) {
        for (const char letter : letters)
            WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(Row(letter)), MPFROM2SHORT(TRUE, CRA_SELECTED));
        ASSERT_TRUE(host->RunUntilIdle());
    }

    // The user drags with mouse button 2, as the list takes drags: pressed, moved in a few
    // steps, released, each step taken in before the next.
    void DragWithMouse(POINTL from, POINTL to) {
        PressAndMove(from, to);
        Screen().Release(to.x, to.y, 2);
        ASSERT_TRUE(host->RunUntilIdle());
    }
    void PressAndMove(POINTL from, POINTL to) {
        Screen().MoveTo(from.x, from.y);
        Screen().Press(from.x, from.y, 2);
        ASSERT_TRUE(host->RunUntilIdle());
        constexpr int kSteps = 4;
        for (int step = 1; step <= kSteps; ++step) {
            Screen().MoveTo(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
            ASSERT_TRUE(host->RunUntilIdle());
        }
    }

    void Reopen() {
        WinPostMsg(Window().PlaylistClient, WM_CLOSE, nullptr, nullptr);
        ASSERT_TRUE(host->RunUntilIdle());
        Command(CMD_PLAYLIST);
    }

    static std::string Uri(const std::string& path) { return "file://" + path; }

    std::string holdBox;
};

TEST_F(Dragging, OneRowLandsWhereTheUserExpects) {
    Begin();
    OpenWithSongs(5);
    struct Case {
        char row;
        char onto;  // 0: empty space
        const char* order;
    };
    const Case cases[] = {
        {'b', 'e', "acdeb"},  // downward: after the row dropped on
        {'e', 'b', "aebcd"},  // upward: before it
        {'a', 'a', "abcde"},  // onto itself: nothing
        {'b', 0, "acdeb"},    // empty space: the end
    };
    for (const Case& c : cases) {
        Reopen();
        DragWithMouse(PointOn(c.row), c.onto ? PointOn(c.onto) : EmptySpace());
        EXPECT_EQ(Order(), c.order) << c.row << " onto " << (c.onto ? c.onto : '-');
        EXPECT_EQ(Window().ListModified, c.row != c.onto) << c.row;
    }
}

TEST_F(Dragging, ASelectionMovesTogetherInItsOrder) {
    Begin();
    OpenWithSongs(5);
    Select({'b', 'c', 'd'});
    DragWithMouse(PointOn('b'), PointOn('c'));
    EXPECT_EQ(Order(), "abcde") << "dropped on one of its own rows: nothing moves";
    DragWithMouse(PointOn('b'), PointOn('e'));
    EXPECT_EQ(Order(), "aebcd");
    for (const PlaylistRow* row : ContainerRows(Container())) EXPECT_FALSE(row->flRecordAttr & CRA_SELECTED);
    EXPECT_FALSE(Window().ListModified) << "a selection's move leaves the list's mark alone";
}

TEST_F(Dragging, ASelectionLandsOnTheSideItCameFromInItsOrder) {
    Begin();
    OpenWithSongs(8);
    struct Case {
        std::initializer_list<char> selected;
        char dragged;
        char onto;  // 0: empty space
        const char* order;
    };
    const Case cases[] = {
        {{'b', 'd', 'f'}, 'b', 'g', "acegbdfh"},  // downward: after the row dropped on
        {{'c', 'e', 'g'}, 'g', 'b', "acegbdfh"},  // upward: before it
        {{'b', 'f'}, 'b', 'd', "acdbfegh"},       // around the row, dragged down: all after it
        {{'b', 'f'}, 'f', 'd', "acbfdegh"},       // around the row, dragged up: all before it
        {{'a', 'h'}, 'h', 'b', "ahbcdefg"},       // the row before the target moves too
        {{'c', 'e'}, 'e', 'a', "ceabdfgh"},       // onto the first row
        {{'a', 'c'}, 'c', 0, "bdefghac"},         // empty space: the end
    };
    for (const Case& c : cases) {
        Reopen();
        Select(c.selected);
        DragWithMouse(PointOn(c.dragged), c.onto ? PointOn(c.onto) : EmptySpace());
        EXPECT_EQ(Order(), c.order) << c.dragged << " onto " << (c.onto ? c.onto : '-');
        for (const PlaylistRow* row : ContainerRows(Container())) EXPECT_FALSE(row->flRecordAttr & CRA_SELECTED);
    }
}

TEST_F(Dragging, AMovedRowLosesItsUnwrittenEdits) {
    Begin();
    OpenWithSongs(3);
    Row('b')->Title = HeapText::Copy("Edited, not written");
    WinPostMsg(Window().PlaylistClient, PLM_REFRESHTITLE, nullptr, nullptr);
    ASSERT_TRUE(host->RunUntilIdle());
    DragWithMouse(PointOn('b'), EmptySpace());
    EXPECT_EQ(Order(), "acb");
    EXPECT_EQ(Row('b')->Title.View(), "Song 2");
}

TEST_F(Dragging, ARowDraggedOutIsOfferedAsItsFileAndThePointerFollowsTheAnswer) {
    Begin();
    OpenWithSongs(3);
    POINTL outside{1020, 4};
    ASSERT_EQ(WinWindowFromPoint(HWND_DESKTOP, &outside, FALSE), HWND_DESKTOP) << "a point on none of our windows";
    // The other program says yes only after the pointer came to rest (it reads the list first).
    pm::testing::SetOutsideAccepts(false);
    PressAndMove(PointOn('b'), outside);
    EXPECT_EQ(Screen().PointerShape(), SPTR_ILLEGAL);
    pm::testing::SetOutsideAccepts(true);
    Screen().Advance(200);
    EXPECT_EQ(Screen().PointerShape(), SPTR_FILE) << "the yes shows without another move";
    Screen().Release(outside.x, outside.y, 2);
    ASSERT_TRUE(host->RunUntilIdle());
    const pm::testing::OutsideOffer offer = pm::testing::LastOutsideOffer();
    EXPECT_TRUE(offer.dropped);
    EXPECT_EQ(offer.uris, std::vector<std::string>{Uri(Song(2))});
    EXPECT_EQ(Order(), "abc") << "the list keeps the row";
}

TEST_F(Dragging, FilesFromAnotherProgramLandAfterTheRowDroppedOn) {
    Begin();
    OpenWithSongs(3);
    const POINTL at = PointOn('b');
    pm::testing::OutsideDragEnter(at.x, at.y, {Uri(Song(4)), "https://example.org/song.mp3", Uri(Song(5))});
    pm::testing::OutsideDragMove(at.x, at.y);
    ASSERT_TRUE(host->RunUntilIdle());
    pm::testing::OutsideDrop(at.x, at.y);
    ASSERT_TRUE(host->RunUntilIdle());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (host->Item<const std::unique_ptr<AddRequest>>(OrdAddQueue) != nullptr) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(host->RunUntilIdle());
    }
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(Order(), "abdec") << "the web address is skipped";
    EXPECT_TRUE(Window().ListModified);
    ASSERT_FALSE(pm::testing::OutsideAnswers().empty());
    EXPECT_TRUE(pm::testing::OutsideAnswers().back().accept);
}

TEST_F(Dragging, FilesDroppedOnTheMainWindowBecomeTheList) {
    Begin({"-autoplay=on"});
    SWP main;
    WinQueryWindowPos(host->Frame(), &main);
    const LONG x = main.x + 40, y = main.y + main.cy - 20;
    pm::testing::OutsideDragEnter(x, y, {Uri(Song(1)), Uri(Song(2))});
    pm::testing::OutsideDragMove(x, y);
    ASSERT_TRUE(host->RunUntilIdle());
    pm::testing::OutsideDrop(x, y);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        ASSERT_TRUE(host->RunUntilIdle());
        if (!Orders().empty() && Orders().back().first == msgPlay) break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the dropped songs did not play";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Orders().back().second, Song(1));
    ASSERT_NE(Window().PlaylistClient, NULLHANDLE);
    EXPECT_EQ(Order(), "ab");
}

TEST_F(Dragging, DropsAndMovesWaitWhileSongsAreAdded) {
    Begin();
    OpenWithSongs(3);
    // The worker stops at a damaged playlist until its message box is closed.
    holdBox = "Playlist might be corrupt";
    const std::string list = (folder.Path() / "damaged.mpl").string();
    std::ofstream(list, std::ios::binary) << "[playlist]\r\nFile1=" << Song(4) << "\r\nNumberOfEntries=9\r\n";
    WinPostMsg(Window().PlaylistClient, WM_COMMAND, MPFROMSHORT(CMD_LIST_NEW), nullptr);
    ASSERT_TRUE(host->RunUntilIdle());
    host->HandOver({Song(1), Song(2), list});
    ASSERT_TRUE(host->RunUntilIdle());
    ASSERT_EQ(Errors().back(), holdBox);
    const std::string before = Order();
    DragWithMouse(PointOn('a'), EmptySpace());
    EXPECT_EQ(Order(), before) << "rows do not move";

    SWP main;
    WinQueryWindowPos(host->Frame(), &main);
    pm::testing::OutsideDragEnter(main.x + 40, main.y + main.cy - 20, {Uri(Song(5))});
    pm::testing::OutsideDragMove(main.x + 40, main.y + main.cy - 20);
    ASSERT_TRUE(host->RunUntilIdle());
    ASSERT_FALSE(pm::testing::OutsideAnswers().empty());
    EXPECT_FALSE(pm::testing::OutsideAnswers().back().accept) << "the main window refuses";
    pm::testing::OutsideDragLeave();
    Screen().Key(VK_NEWLINE);
    ASSERT_TRUE(host->RunUntilIdle());
}

}  // namespace
