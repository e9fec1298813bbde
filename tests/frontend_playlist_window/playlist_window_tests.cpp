// The playlist window on the test host: opened from the played list, its title, its menus'
// item states and key forms, removing rows, editing and writing tags, and playing from it.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "player_fixture.h"
#include "host/resource_ids.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "pm/menu.h"

namespace {

using player_fixture::Playback;

// Tests act on the window through posted commands, container messages and keys, run the host until
// idle, then read the result back from the container, the front end's items, the recorded orders
// or the files. Begin() has to come first in each test. An ASSERT that fails inside a helper
// leaves only that helper; the test itself goes on.
class PlaylistWindowTest : public player_fixture::PlayerTest {
protected:
    // The front end started; error boxes are closed with OK, questions about tags answered No.
    void Begin() {
        Start();
        // A later SetMessageBoxAnswerer call replaces this one, so tests that need Yes or Cancel
        // install their own after Begin().
        pm::testing::SetMessageBoxAnswerer([](const pm::testing::MessageBoxShown& box) {
            return box.title == "Update ID3/Tag info?" ? ULONG{MBID_NO} : ULONG{MBID_OK};
        });
    }

    // Fetched anew on each call, so the handles seen are the present ones after the window has
    // been closed or opened again.
    PlaylistWindow& Window() const { return host->Item<PlaylistWindow>(OrdPlaylistWindow); }
    HWND Container() const { return Window().PlaylistContainer; }

    // The played list of songs 1..count, shown in a newly opened window.
    void OpenWithSongs(int count) {
        // The list is filled before the window opens, because opening is what turns the played
        // list into rows.
        FillList(count);
        State().FromPlaylist = false;
        Command(CMD_PLAYLIST);
        ASSERT_NE(Window().PlaylistClient, NULLHANDLE);
    }

    // Posted, not sent, so the command arrives through the message queue as a menu choice does;
    // running until idle means its effects can be checked on return.
    void ListCommand(USHORT command) {
        WinPostMsg(Window().PlaylistClient, WM_COMMAND, MPFROMSHORT(command), nullptr);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    std::string FrameTitle() const {
        char text[512] = {};
        WinQueryWindowText(Window().PlaylistFrame, sizeof text, text);
        return text;
    }

    // The pointers are the container's own records, not copies: they serve for changing a row or
    // comparing identity, but must not be used once the row is removed or the list cleared. The
    // cast works because a PlaylistRow begins with the container's record header.
    std::vector<PlaylistRow*> Rows() const {
        std::vector<PlaylistRow*> rows;
        auto* record = static_cast<PRECORDCORE>(
            PVOIDFROMMR(WinSendMsg(Container(), CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
        // Null ends the walk after the last record or on an empty list. The error value is a
        // non-null pointer, so it needs its own test before it could be taken for a row.
        while (record && record != CMA_ERROR_RECORD) {
            rows.push_back(reinterpret_cast<PlaylistRow*>(record));
            record = static_cast<PRECORDCORE>(PVOIDFROMMR(
                WinSendMsg(Container(), CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
        }
        return rows;
    }

    // The names are copied into strings, so they stay usable after the rows they came from are
    // gone.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const PlaylistRow* row : Rows()) names.emplace_back(row->FileNameText.View());
        return names;
    }

    // Adds to the selection and clears nothing, so a test that wants other rows has to take the
    // emphasis off the old ones first. Indexes count from 0 in item order, and at() throws on one
    // past the end.
    void Select(std::initializer_list<std::size_t> indexes) {
        const std::vector<PlaylistRow*> rows = Rows();
        for (const std::size_t i : indexes)
            WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(rows.at(i)), MPFROM2SHORT(TRUE, CRA_SELECTED));
        ASSERT_TRUE(host->RunUntilIdle());
    }

    // Rows without song information, as the window shows names it has not read yet.
    void AppendWaitingRows(int count, const std::string& path) {
        // One message allocates all the records, chained through preccNextRecord; kRowExtraBytes
        // is the room each needs beyond the plain record header.
        auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(Container(), CM_ALLOCRECORD, MPFROMLONG(kRowExtraBytes), MPFROMLONG(count))));
        ASSERT_NE(record, nullptr);
        RECORDINSERT insert;
        // CMA_END puts each record after the present last one, so the rows keep the order in which
        // they are inserted, one per message.
        insert.pRecordOrder = reinterpret_cast<PRECORDCORE>(CMA_END);
        insert.cRecordsInsert = 1;
        const std::string name = std::filesystem::path(path).filename().string();
        for (int i = 0; i < count; ++i) {
            // The link and the size are read before construct_at, which builds a fresh PlaylistRow
            // over the record and would lose both. The size is put back afterwards; the link leads
            // to the next record of the chain.
            auto* next = reinterpret_cast<PRECORDCORE>(reinterpret_cast<MINIRECORDCORE*>(record)->preccNextRecord);
            const ULONG cb = record->cb;
            auto* row = std::construct_at(reinterpret_cast<PlaylistRow*>(record));
            row->cb = cb;
            row->FileNameText = HeapText::Copy(name);
            row->Path = HeapText::Copy(path);
            for (HeapText* text : {&row->TimeText, &row->BitrateText})
                *text = HeapText::Copy("n/a");
            for (HeapText* text : {&row->Title, &row->Artist, &row->Album, &row->Year, &row->Comment, &row->GenreText})
                *text = HeapText::Copy("");
            row->Checksum = NameChecksum(name);
            WinSendMsg(Container(), CM_INSERTRECORD, MPFROMP(row), MPFROMP(&insert));
            record = next;
        }
        ASSERT_TRUE(host->RunUntilIdle());
    }

    // Each byte is multiplied by its position counted from 1, so order matters: "ab" gives 97*1 +
    // 98*2 = 293, while "ba" gives 98*1 + 97*2 = 292. The cast to unsigned char keeps bytes above
    // 127 positive, and the sum wraps at 32 bits.
    static std::uint32_t NameChecksum(const std::string& name) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < name.size(); ++i) sum += static_cast<unsigned char>(name[i]) * static_cast<std::uint32_t>(i + 1);
        return sum;
    }

    // TRUE extends the search into submenus, so an item is found wherever it sits in the menu. The
    // answer is masked so that only the disabled bit counts.
    bool ItemDisabled(HWND menu, USHORT item) const {
        return (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(item, TRUE), MPFROMSHORT(MIA_DISABLED))) &
                MIA_DISABLED) != 0;
    }

    // The menu states for the first selected row: the context menu key opens its menu, Escape
    // closes it again.
    void PrepareMenusForSelection() {
        // The item states set while opening stay in the menu after Escape, as does ContextRow, so
        // both can be checked with the menu closed. Without the Escape the menu would still be
        // open for the next step.
        ListCommand(CMD_LIST_CONTEXT_MENU);
        Screen().Key(VK_ESC);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    // Edits a cell as the user does: the editor opened on it, the text typed, Enter.
    void EditCell(PlaylistRow* row, int column, const std::string& text) {
        // Columns are reached by stepping from the first, so column 0 takes no step and column 3
        // takes three. The tests use 3 for the title, 6 for the year and 7 for the genre.
        auto* field = static_cast<PFIELDINFO>(
            PVOIDFROMMR(WinSendMsg(Container(), CM_QUERYDETAILFIELDINFO, nullptr, MPFROMSHORT(CMA_FIRST))));
        for (int i = 0; i < column; ++i)
            field = static_cast<PFIELDINFO>(
                PVOIDFROMMR(WinSendMsg(Container(), CM_QUERYDETAILFIELDINFO, MPFROMP(field), MPFROMSHORT(CMA_NEXT))));
        CNREDITDATA edit;
        edit.hwndCnr = Container();
        edit.pRecord = reinterpret_cast<PRECORDCORE>(row);
        edit.pFieldInfo = field;
        // The editor must be open before any key is sent, as the keys go to whatever has the
        // focus. With an empty text, Delete followed by Enter leaves the cell empty.
        ASSERT_TRUE(LONGFROMMR(WinSendMsg(Container(), CM_OPENEDIT, MPFROMP(&edit), nullptr)));
        ASSERT_TRUE(host->RunUntilIdle());
        Screen().Key(VK_DELETE);  // the old text is selected
        Screen().Type(text);
        Screen().Key(VK_NEWLINE);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    pm::testing::Desktop& Screen() { return host->Screen(); }

    // The title slot of a song's ID3v1 tag as the file holds it.
    static std::string TagTitleOnDisk(const std::string& file) {
        // An ID3v1 tag is the last 128 bytes of the file: three bytes of marker, then 30 bytes of
        // title, hence substr(3, 30).
        std::ifstream in(file, std::ios::binary);
        in.seekg(-128, std::ios::end);
        std::string tag(128, '\0');
        in.read(tag.data(), 128);
        std::string title = tag.substr(3, 30);
        // Slots may be padded with spaces or zero bytes; the length 2 is given because the set
        // itself holds a zero byte, which would otherwise end it. For an all-padding title
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
        return title.substr(0, title.find_last_not_of(std::string(" \0", 2)) + 1);
    }

    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& box : pm::testing::MessageBoxesShown())
            if (box.title == "Update ID3/Tag info?") texts.push_back(box.text);
        return texts;
    }
};

TEST_F(PlaylistWindowTest, OpensWithThePlayedListAndNamesItInTheTitle) {
    Begin();
    OpenWithSongs(3);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"song1.mp3", "song2.mp3", "song3.mp3"}));
    const PlaylistRow& first = *Rows().front();
    EXPECT_EQ(first.TimeText.View(), "00:10");
    EXPECT_EQ(first.BitrateText.View(), "128 kb/s");
    EXPECT_EQ(first.Title.View(), "Song 1");
    // The total is the sum of the rows' times: three songs of 00:10 make 00:30.
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" - 3 songs in playlist (00:30)");
    EXPECT_EQ(host->Item<std::int32_t>(OrdRowCount), 3);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Container()) << "the list takes the keys at once";
}

TEST_F(PlaylistWindowTest, ANewWindowWithoutAListIsEmpty) {
    Begin();
    Command(CMD_PLAYLIST);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" - empty playlist");
    // The menu over empty space: the row commands and what needs rows are disabled.
    PrepareMenusForSelection();
    // With no row to be about, the window uses EmptyMenu instead of RowMenu, so the states are
    // read there.
    const HWND menu = Window().EmptyMenu;
    for (const USHORT item : {CMD_LIST_PLAY_SONG, CMD_LIST_REMOVE, CMD_LIST_TAG_EDITOR, CMD_LIST_PLAY_LIST,
                              CMD_LIST_SAVE_AS, CMD_LIST_WRITE_TAG, CMD_LIST_WRITE_ALL_TAGS})
        EXPECT_TRUE(ItemDisabled(menu, item)) << item;
    EXPECT_FALSE(ItemDisabled(menu, CMD_LIST_NEW));
}

TEST_F(PlaylistWindowTest, MenuItemsFollowTheRowUnderThem) {
    Begin();
    OpenWithSongs(2);
    AppendWaitingRows(1, Song(3));
    const HWND menu = Window().RowMenu;
    struct Case {
        std::size_t row;
        bool modify;
        bool remove, write, writeAll;  // disabled?
    };
    // The edited row comes last because its title stays unwritten in the list, while the first two
    // cases expect the command for writing all tags to be disabled.
    const Case cases[] = {
        {0, false, false, true, true},   // a read row, unchanged
        {2, false, true, true, true},    // a row still without information
        {1, true, false, false, false},  // a row with an unwritten title
    };
    for (const Case& c : cases) {
        const std::vector<PlaylistRow*> rows = Rows();
        // Select() only adds, and the menu is about the first selected row; without this, row 0
        // from the first case would still be the one the menu opens for.
        for (PlaylistRow* row : rows)
            WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(row), MPFROM2SHORT(FALSE, CRA_SELECTED));
        if (c.modify) EditCell(rows[c.row], 3, "Changed");
        Select({c.row});
        PrepareMenusForSelection();
        EXPECT_EQ(Window().ContextRow, rows[c.row]);
        EXPECT_EQ(ItemDisabled(menu, CMD_LIST_REMOVE), c.remove) << c.row;
        EXPECT_EQ(ItemDisabled(menu, CMD_LIST_WRITE_TAG), c.write) << c.row;
        EXPECT_EQ(ItemDisabled(menu, CMD_LIST_WRITE_ALL_TAGS), c.writeAll) << c.row;
        EXPECT_FALSE(ItemDisabled(menu, CMD_LIST_PLAY_LIST));
        EXPECT_FALSE(ItemDisabled(menu, CMD_LIST_SORT_BY_TIME));
    }
}

TEST_F(PlaylistWindowTest, KeysRunOnlyWhatTheMenuWouldOffer) {
    Begin();
    OpenWithSongs(2);
    AppendWaitingRows(1, Song(3));
    Select({2});
    // KeyForm gives the command as a key sends it. No menu was opened to disable the item, so the
    // refusal has to come from the command's own check of the row.
    ListCommand(KeyForm(CMD_LIST_REMOVE));
    EXPECT_EQ(Rows().size(), 3u) << "a row without its information stays";
    EXPECT_FALSE(Window().ListModified);

    // The waiting row is deselected first, so that only song 1 is selected for the second removal.
    WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(Rows()[2]), MPFROM2SHORT(FALSE, CRA_SELECTED));
    Select({0});
    ListCommand(KeyForm(CMD_LIST_REMOVE));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"song2.mp3", "song3.mp3"}));
    EXPECT_TRUE(Window().ListModified);
    // Only song 2 adds to the time; the waiting row counts as a song but has no length, so two
    // songs show 00:10.
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" (list modified) - 2 songs in playlist (00:10)");
}

TEST_F(PlaylistWindowTest, RemoveTakesTheWholeSelectionOrTheRowAlone) {
    Begin();
    OpenWithSongs(5);
    Select({1, 2, 4});
    // Set by hand in place of opening the menu. Index 2 is one of the selected rows, so the
    // command takes the whole selection: songs 2, 3 and 5 go, 1 and 4 stay.
    Window().ContextRow = Rows()[2];
    ListCommand(CMD_LIST_REMOVE);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"song1.mp3", "song4.mp3"}));
    // The row it pointed to has been removed, so the pointer must not outlive it.
    EXPECT_EQ(Window().ContextRow, nullptr);

    // Nothing is selected any more, so the command falls to the context row, here song 4.
    Window().ContextRow = Rows()[1];
    ListCommand(CMD_LIST_REMOVE);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"song1.mp3"}));
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" (list modified) - 1 song in playlist (00:10)");
}

TEST_F(PlaylistWindowTest, AnEditedTitleIsMarkedUntilItIsWritten) {
    Begin();
    OpenWithSongs(2);
    PlaylistRow* row = Rows()[0];
    EditCell(row, 3, "A New Title");
    EXPECT_EQ(row->Title.View(), "A New Title");
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" (tags modified) - 2 songs in playlist (00:20)");
    // Edited tags and a changed list are separate states: an edit shows as "tags modified" in the
    // title and leaves ListModified false.
    EXPECT_FALSE(Window().ListModified);

    Window().ContextRow = row;
    ListCommand(CMD_LIST_WRITE_TAG);
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" - 2 songs in playlist (00:20)");
    // Read from the file, not the row, since the row already showed the new title before anything
    // was written.
    EXPECT_EQ(TagTitleOnDisk(Song(1)), "A New Title");
    EXPECT_FALSE(Window().ListModified);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlaylistWindowTest, CellsHoldWhatTheTagSlotHolds) {
    Begin();
    OpenWithSongs(1);
    PlaylistRow* row = Rows()[0];
    // 35 characters, the first two bytes long in UTF-8: the slot keeps 30 characters.
    EditCell(row, 3, "\xC3\x9C" "nder the bridge we sang it loud");
    // The limit counts characters, not bytes: the 30 kept here take 31 bytes, because the first
    // one needs two. A cut at 30 bytes would lose the final "o".
    EXPECT_EQ(row->Title.View(), "\xC3\x9C" "nder the bridge we sang it lo");
    EditCell(row, 6, "19999");
    EXPECT_EQ(row->Year.View(), "1999");
    EditCell(row, 7, "300");
    // 300 does not fit in a byte, and must not wrap to 300 - 256 = 44; it becomes 254, which stays
    // distinct from the 255 of an emptied cell.
    EXPECT_EQ(row->GenreNumber, 254);
    EditCell(row, 7, "");
    EXPECT_EQ(row->GenreNumber, 255);
    EXPECT_EQ(row->GenreText.View(), "");
}

TEST_F(PlaylistWindowTest, ChangedTagsAreOfferedBeforeTheListGoes) {
    Begin();
    OpenWithSongs(3);
    const std::vector<PlaylistRow*> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) EditCell(rows[i], 3, "Edited " + std::to_string(i + 1));
    // Mixed answers show that each one applies to its own row: files 1 and 3 get their new titles,
    // file 2 keeps "Song 2".
    std::vector<ULONG> answers = {MBID_YES, MBID_NO, MBID_YES};
    pm::testing::SetMessageBoxAnswerer([&answers](const pm::testing::MessageBoxShown& box) {
        // Other boxes get OK without using up an answer, so the answers stay in step with the
        // rows.
        if (box.title != "Update ID3/Tag info?" || answers.empty()) return ULONG{MBID_OK};
        const ULONG answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    ListCommand(CMD_LIST_NEW);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Update ID3/Tag info for song1.mp3?",
                                                     "Update ID3/Tag info for song2.mp3?",
                                                     "Update ID3/Tag info for song3.mp3?"}));
    EXPECT_EQ(TagTitleOnDisk(Song(1)), "Edited 1");
    EXPECT_EQ(TagTitleOnDisk(Song(2)), "Song 2");
    EXPECT_EQ(TagTitleOnDisk(Song(3)), "Edited 3");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" - empty playlist");
}

TEST_F(PlaylistWindowTest, CancelAsksNoMore) {
    Begin();
    OpenWithSongs(3);
    for (PlaylistRow* row : Rows()) EditCell(row, 3, "Edited");
    pm::testing::SetMessageBoxAnswerer([](const pm::testing::MessageBoxShown& box) {
        return box.title == "Update ID3/Tag info?" ? ULONG{MBID_CANCEL} : ULONG{MBID_OK};
    });
    ListCommand(CMD_LIST_NEW);
    // Three rows are edited but one question is shown: Cancel ends the asking and writes nothing,
    // yet does not stop the list from being cleared.
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(TagTitleOnDisk(Song(1)), "Song 1");
    EXPECT_TRUE(Rows().empty()) << "the list still goes, its edits with it";
}

TEST_F(PlaylistWindowTest, PlayingTheListWhileStoppedStartsItsFirstSong) {
    Begin();
    OpenWithSongs(3);
    // Set by hand so that its copy can be recognised below in OrdPlaylistModified, which belongs
    // to the played list and not to the window.
    Window().ListModified = true;
    ListCommand(CMD_LIST_PLAY_LIST);
    ASSERT_FALSE(Orders().empty());
    EXPECT_EQ(Orders().back(), std::make_pair(std::int32_t{msgPlay}, Song(1)));
    EXPECT_TRUE(State().FromPlaylist);
    EXPECT_EQ(State().OrderPos, 1);
    EXPECT_TRUE(host->Item<bool>(OrdPlaylistModified)) << "the list's state goes with the snapshot";
}

TEST_F(PlaylistWindowTest, PlayingTheListWhilePlayingSwitchesThroughTheStopReport) {
    Begin();
    OpenWithSongs(3);
    SetPlayback(Playback::Playing);
    // Cleared after playback is set up, so that the first order recorded is the first one the
    // command gives.
    ClearRecords();
    Select({1, 2});
    Window().ContextRow = Rows()[2];
    ListCommand(CMD_LIST_PLAY_SONG);
    // Only the selection is played: its first song starts once the stop is reported.
    ASSERT_GE(Orders().size(), 2u);
    EXPECT_EQ(Orders().front().first, msgStop);
    EXPECT_EQ(Orders().back(), std::make_pair(std::int32_t{msgPlay}, Song(2)));
    const auto& slots = host->Item<PlaylistSlots>(OrdPlaylist);
    EXPECT_EQ(slots[0]->FileName.View(), Song(2));
    EXPECT_EQ(slots[1]->FileName.View(), Song(3));
    // The old list had song 3 in this slot; null shows that the selection replaced the list
    // instead of being written over its beginning.
    EXPECT_EQ(slots[2], nullptr);
}

TEST_F(PlaylistWindowTest, EnterOnASingleRowPlaysItAlone) {
    Begin();
    OpenWithSongs(3);
    Select({1});
    NOTIFYRECORDENTER enter;
    // The notification is built here as the container would send it, with fKey TRUE for the Enter
    // key. It is posted by address, so it has to live until RunUntilIdle has delivered it.
    enter.hwndCnr = Container();
    enter.fKey = TRUE;
    enter.pRecord = reinterpret_cast<PRECORDCORE>(Rows()[1]);
    WinPostMsg(Window().PlaylistClient, WM_CONTROL, MPFROM2SHORT(kPlaylistContainerId, CN_ENTER), MPFROMP(&enter));
    ASSERT_TRUE(host->RunUntilIdle());
    ASSERT_FALSE(Orders().empty());
    EXPECT_EQ(Orders().back(), std::make_pair(std::int32_t{msgPlay}, Song(2)));
    // One row is played as a single file: CurrentFile names it and FromPlaylist stays false,
    // unlike when a selection of several rows is played.
    EXPECT_FALSE(State().FromPlaylist);
    EXPECT_EQ(State().CurrentFile.View(), Song(2));
}

TEST_F(PlaylistWindowTest, MoreThan4000RowsKeepTheFirst4000) {
    Begin();
    Command(CMD_PLAYLIST);
    // One row more than the 4000 slots hold, the smallest count that goes over. The rebuild
    // reports it in a single box and still fills the slots up to the last, index 3999.
    AppendWaitingRows(4001, Song(1));
    ListCommand(CMD_LIST_REBUILD);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Sorry... Too many songs in playlist"});
    const auto& slots = host->Item<PlaylistSlots>(OrdPlaylist);
    EXPECT_NE(slots[3999], nullptr) << "all 4000 slots are taken";
}

TEST_F(PlaylistWindowTest, ClosingKeepsThePlaceAndReopeningShowsThePlayedList) {
    Begin();
    OpenWithSongs(2);
    WinSetWindowPos(Window().PlaylistFrame, HWND_TOP, 40, 50, 500, 260, SWP_MOVE | SWP_SIZE);
    ASSERT_TRUE(host->RunUntilIdle());
    AppendWaitingRows(1, Song(3));  // not played: gone once the window closes
    WinPostMsg(Window().PlaylistClient, WM_CLOSE, nullptr, nullptr);
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(Window().PlaylistClient, NULLHANDLE);
    const Settings& settings = host->Setting();
    EXPECT_EQ(settings.PlaylistX, 40);
    EXPECT_EQ(settings.PlaylistY, 50);
    EXPECT_EQ(settings.PlaylistCx, 500);
    EXPECT_EQ(settings.PlaylistCy, 260);

    // Opened by the command alone, without filling the list again, so the rows can only come from
    // the list still being played, and the place only from the settings.
    Command(CMD_PLAYLIST);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"song1.mp3", "song2.mp3"}));
    SWP frame;
    ASSERT_TRUE(WinQueryWindowPos(Window().PlaylistFrame, &frame));
    EXPECT_EQ(frame.x, 40);
    EXPECT_EQ(frame.cy, 260);
}

TEST_F(PlaylistWindowTest, APlaceOffTheScreenIsBroughtBack) {
    Begin();
    // Both values lie off the 1024 pixel wide screen: 5000 past the right edge and -3000 below the
    // bottom, as y counts upwards from there.
    host->Setting().PlaylistX = 5000;
    host->Setting().PlaylistY = -3000;
    Command(CMD_PLAYLIST);
    SWP frame;
    ASSERT_TRUE(WinQueryWindowPos(Window().PlaylistFrame, &frame));
    EXPECT_GE(frame.x, 0);
    EXPECT_LE(frame.x + frame.cx, 1024);
    EXPECT_GE(frame.y, 0);
}

TEST_F(PlaylistWindowTest, TheContextMenuKeyOpensTheMenuForTheSelection) {
    Begin();
    OpenWithSongs(3);
    Select({0, 2});
    ListCommand(CMD_LIST_CONTEXT_MENU);
    // Taken once, so the same rows are checked for the source emphasis while the menu is open and
    // again after Escape has to have removed it.
    const std::vector<PlaylistRow*> rows = Rows();
    EXPECT_TRUE(WinIsWindowVisible(Window().RowMenu));
    // With several rows selected, the context row is the first of them in item order.
    EXPECT_EQ(Window().ContextRow, rows[0]);
    EXPECT_TRUE(rows[0]->flRecordAttr & CRA_SOURCE);
    EXPECT_FALSE(rows[1]->flRecordAttr & CRA_SOURCE);
    EXPECT_TRUE(rows[2]->flRecordAttr & CRA_SOURCE) << "the whole selection is what the menu is about";
    Screen().Key(VK_ESC);
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_FALSE(WinIsWindowVisible(Window().RowMenu));
    for (const PlaylistRow* row : rows) EXPECT_FALSE(row->flRecordAttr & CRA_SOURCE);
}

TEST_F(PlaylistWindowTest, AFontOrColourGivenToTheListIsKept) {
    Begin();
    Command(CMD_PLAYLIST);
    const char font[] = "10.DejaVu Sans";
    // sizeof counts the closing zero, which is part of the value. The cast is needed because
    // WinSetPresParam takes a pointer to non-const data.
    WinSetPresParam(Container(), PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    std::uint32_t color = 0x204060;
    WinSetPresParam(Container(), PP_BACKGROUNDCOLOR, sizeof color, &color);
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(host->Setting().PlaylistFont.View(), font);
    EXPECT_EQ(host->Setting().PlaylistColor, color);
}

struct SortRow {
    const char* name;
    int seconds;  // -1: no information
    int bitrateIndex;
    const char* title;
    const char* artist;
    const char* album;
};

// Puts made-up entries straight into the played list's slots, which allows lengths, bit rates and
// tags chosen to tell a right order from a wrong one, without files that have them.
class PlaylistSortTest : public PlaylistWindowTest {
protected:
    // The rows a.mp3 .. d.mp3 in this order, shown in a new window.
    void OpenWithRows() {
        const SortRow rows[] = {
            {"a.mp3", 6000, 9, "beta", "X", "B"},  // 100:00, 128 kb/s
            {"b.mp3", 1200, 5, "Alpha", "Y", "A"}, // 20:00, 64 kb/s
            {"c.mp3", -1, 0, "", "", ""},          // n/a
            {"d.mp3", 185, 14, "alpha", "X", "A"}, // 03:05, 320 kb/s
        };
        // The slots are filled before the window opens, since the rows are made from them at that
        // moment.
        auto& slots = host->Item<PlaylistSlots>(OrdPlaylist);
        std::size_t slot = 0;
        for (const SortRow& row : rows) {
            auto entry = std::make_unique<SongEntry>();
            entry->FileName = HeapText::Copy(std::string("/music/") + row.name);
            // Row c gets no SongInfo at all, which is what makes it a row without time, bit rate
            // or tags.
            if (row.seconds >= 0) {
                entry->Info = std::make_unique<SongInfo>();
                entry->Info->Layer = 3;
                entry->Info->BitrateIndex = row.bitrateIndex;
                entry->Info->Seconds = row.seconds;
                entry->Info->Tag = std::make_unique<TagInfo>();
                entry->Info->Tag->Title = HeapText::Copy(row.title);
                entry->Info->Tag->Artist = HeapText::Copy(row.artist);
                entry->Info->Tag->Album = HeapText::Copy(row.album);
            }
            slots[slot++] = std::move(entry);
        }
        Command(CMD_PLAYLIST);
    }

    // One letter per row, its name's first, so an order reads as "dbac". Taking front() needs
    // every name to be non-empty.
    std::string Order() const {
        std::string order;
        for (const std::string& name : RowNames()) order += name.front();
        return order;
    }
};

TEST_F(PlaylistSortTest, EveryColumnBothWays) {
    Begin();
    OpenWithRows();
    struct Case {
        USHORT command;
        const char* ascending;
        const char* descending;
    };
    // By time the seconds are 185, 1200 and 6000, giving d, b, a; as texts "100:00" would come
    // before "20:00" and give d, a, b. Row c stays last both ways for numbers, but its empty title
    // is an ordinary value and moves from first to last.
    const Case cases[] = {
        {CMD_LIST_SORT_BY_FILE_NAME, "abcd", "dcba"},
        // Numbers as shown, not their texts; rows without them last either way.
        {CMD_LIST_SORT_BY_TIME, "dbac", "abdc"},
        {CMD_LIST_SORT_BY_BIT_RATE, "badc", "dabc"},
        // Byte by byte: capitals first, the empty text before all.
        {CMD_LIST_SORT_BY_TITLE, "cbda", "adbc"},
    };
    for (const Case& c : cases) {
        ListCommand(c.command);
        EXPECT_EQ(Order(), c.ascending) << c.command;
        // The descending command is a switch. The sort is sent again after it, and the second
        // switch below brings the next case back to ascending.
        ListCommand(CMD_LIST_SORT_DESCENDING);
        ListCommand(c.command);
        EXPECT_EQ(Order(), c.descending) << c.command;
        EXPECT_TRUE(host->Item<bool>(OrdSortDescending));
        ListCommand(CMD_LIST_SORT_DESCENDING);
    }
    EXPECT_FALSE(Window().ListModified) << "sorting changes no list";
}

TEST_F(PlaylistSortTest, EqualKeysKeepTheirOrder) {
    Begin();
    OpenWithRows();
    ListCommand(CMD_LIST_SORT_BY_ALBUM);
    EXPECT_EQ(Order(), "cbda");
    ListCommand(CMD_LIST_SORT_BY_ARTIST);
    // By album the order is c, b, d, a. Sorting that by artist, d and a share "X" and keep d
    // before a; a sort that did not keep equal rows in place could give "cadb".
    EXPECT_EQ(Order(), "cdab") << "within an artist, the albums stay in order";
}

TEST_F(PlaylistSortTest, TheDescendingMarkShowsInBothMenus) {
    Begin();
    OpenWithRows();
    const auto checked = [this](HWND menu) {
        return (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(CMD_LIST_SORT_DESCENDING, TRUE),
                                        MPFROMSHORT(MIA_CHECKED))) &
                MIA_CHECKED) != 0;
    };
    // Switched on through the key form and off through the menu form, so both forms are shown to
    // act on the same state.
    ListCommand(KeyForm(CMD_LIST_SORT_DESCENDING));
    EXPECT_TRUE(checked(Window().RowMenu));
    EXPECT_TRUE(checked(Window().EmptyMenu));
    ListCommand(CMD_LIST_SORT_DESCENDING);
    EXPECT_FALSE(checked(Window().RowMenu));
    EXPECT_FALSE(checked(Window().EmptyMenu));
}

TEST_F(PlaylistWindowTest, LooksRightWithRows) {
    Begin();
    OpenWithSongs(4);
    EditCell(Rows()[1], 3, "Retitled");
    Select({2});
    EXPECT_TRUE(Screen().CaptureWindow(Window().PlaylistFrame, (folder.Path() / "playlist.png").string()));
    // The capture is kept only when the variable names a directory, which must already exist, as
    // copy_file does not create it. An earlier capture there is overwritten.
    if (const char* keep = std::getenv("ZEPHTUN_KEEP_CAPTURES")) {
        std::filesystem::copy_file(folder.Path() / "playlist.png", std::filesystem::path(keep) / "playlist_window.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Rows are drawn: the list's background is not all there is.
    const ULONG background = Screen().WindowPixel(Container(), 5, 5);
    bool drawn = false;
    // The search stops at the first pixel that differs from the sample, so this shows only that
    // something is drawn in the area, not that it looks right.
    for (LONG x = 2; x < 200 && !drawn; ++x)
        for (LONG y = 100; y < 230 && !drawn; ++y) drawn = Screen().WindowPixel(Container(), x, y) != background;
    EXPECT_TRUE(drawn);
}

}  // namespace
