// The tag editor with the real playlist window on the test host: opened on a row by the list's
// command, saving into the row and the file, the list's removals asking the editor first, and
// the player closed while the editor holds unsaved changes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player_fixture.h"
#include "host/dialog_ids.h"
#include "host/resource_ids.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "pm/dialog.h"
#include "tag_editor/tag_editor.h"

namespace {

constexpr const char* kSaveQuestionTitle = "ID3/Tag info has been changed!";

class EditorInThePlaylist : public player_fixture::PlayerTest {
protected:
    // The front end with the list of songs 1..3 in its window; boxes get the answer.
    void Begin(ULONG answer = MBID_CANCEL) {
        Start();
        Answer(answer);
        FillList(3);
        State().FromPlaylist = false;
        Command(CMD_PLAYLIST);
        ASSERT_NE(List().PlaylistClient, NULLHANDLE);
    }

    void Answer(ULONG answer) {
        pm::testing::SetMessageBoxAnswerer([answer](const pm::testing::MessageBoxShown&) { return answer; });
    }

    PlaylistWindow& List() const { return host->Item<PlaylistWindow>(OrdPlaylistWindow); }
    TagEditorState& Editor() const { return host->Item<TagEditorState>(OrdTagEditor); }

    // The row at the index, in the list's order.
    PlaylistRow* RowAt(int index) const {
        auto query = [this](PRECORDCORE from, USHORT which) {
            return static_cast<PRECORDCORE>(PVOIDFROMMR(
                WinSendMsg(List().PlaylistContainer, CM_QUERYRECORD, MPFROMP(from), MPFROM2SHORT(which, CMA_ITEMORDER))));
        };
        PRECORDCORE record = query(nullptr, CMA_FIRST);
        for (int i = 0; i < index && record; ++i) record = query(record, CMA_NEXT);
        return reinterpret_cast<PlaylistRow*>(record);
    }

    // A command of the list about the row, as its menu or key gives it.
    void ListCommand(USHORT command, int row) {
        List().ContextRow = RowAt(row);
        WinPostMsg(List().PlaylistClient, WM_COMMAND, MPFROMSHORT(command), nullptr);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    void ClickControl(USHORT id) {
        const HWND control = WinWindowFromID(Editor().EditorWindow, id);
        RECTL r;
        ASSERT_TRUE(WinQueryWindowRect(control, &r));
        POINTL middle{r.xRight / 2, r.yTop / 2};
        WinMapWindowPoints(control, HWND_DESKTOP, &middle, 1);
        host->Screen().Advance(1000);
        host->Screen().Click(middle.x, middle.y);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    void TypeTitle(const std::string& text) {
        ClickControl(kTagTitleField);
        host->Screen().Key(0, 'a', KC_CTRL);
        host->Screen().Type(text);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    static std::string TitleOnDisk(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        in.seekg(-128 + 3, std::ios::end);
        std::string title(30, '\0');
        in.read(title.data(), 30);
        return title.substr(0, title.find_last_not_of(std::string(" \0", 2)) + 1);
    }

    static int QuestionsAsked(const std::string& title) {
        int count = 0;
        for (const auto& box : pm::testing::MessageBoxesShown()) count += box.title == title;
        return count;
    }

    std::string FrameTitle() const {
        char text[256] = {};
        WinQueryWindowText(List().PlaylistFrame, sizeof text, text);
        return text;
    }
};

TEST_F(EditorInThePlaylist, OpensOnTheRowAndSavesIntoTheRowAndTheFile) {
    Begin();
    WinSendMsg(List().PlaylistContainer, CM_SETRECORDEMPHASIS, MPFROMP(RowAt(1)), MPFROM2SHORT(TRUE, CRA_SELECTED));
    // Ctrl+E: the item's key form, for the first selected row.
    ListCommand(KeyForm(CMD_LIST_TAG_EDITOR), 0);
    ASSERT_NE(Editor().EditorWindow, NULLHANDLE);
    EXPECT_EQ(Editor().CurrentRow, RowAt(1));
    TypeTitle("Second Song Renamed");
    ClickControl(kTagSaveButton);
    EXPECT_EQ(RowAt(1)->Title.View(), "Second Song Renamed");
    EXPECT_EQ(TitleOnDisk(SongFile(2)), "Second Song Renamed");
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" - 3 songs in playlist (00:30)");  // written: not modified
    EXPECT_EQ(QuestionsAsked(kSaveQuestionTitle), 0);
    const std::string capture = std::string(ZEPHTUN_BINARY_DIR) + "/tests/tag_editor_saved_";
    EXPECT_TRUE(host->Screen().CaptureWindow(List().PlaylistFrame, capture + "list.png"));
    EXPECT_TRUE(host->Screen().CaptureWindow(Editor().EditorWindow, capture + "editor.png"));
    ClickControl(DID_OK);
    EXPECT_EQ(Editor().EditorWindow, NULLHANDLE);
}

TEST_F(EditorInThePlaylist, RemovingTheEditedRowAsksTheEditorAndCancelKeepsTheRow) {
    Begin();
    ListCommand(CMD_LIST_TAG_EDITOR, 1);
    TypeTitle("Unsaved");
    // Another row goes without a question; the editor learns of its new neighbours.
    ListCommand(CMD_LIST_REMOVE, 2);
    EXPECT_EQ(RowAt(2), nullptr);
    EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(Editor().EditorWindow, kTagNextButton)));
    EXPECT_EQ(QuestionsAsked(kSaveQuestionTitle), 0);

    ListCommand(CMD_LIST_REMOVE, 1);
    EXPECT_EQ(QuestionsAsked(kSaveQuestionTitle), 1);
    ASSERT_NE(RowAt(1), nullptr);
    EXPECT_EQ(Editor().CurrentRow, RowAt(1));

    Answer(MBID_NO);
    ListCommand(CMD_LIST_REMOVE, 1);
    EXPECT_EQ(RowAt(1), nullptr);
    EXPECT_EQ(Editor().EditorWindow, NULLHANDLE);
    EXPECT_EQ(TitleOnDisk(SongFile(2)), "Song 2");
}

TEST_F(EditorInThePlaylist, SortingMovesTheEditedRowAndItsNeighbours) {
    Begin();
    ListCommand(CMD_LIST_TAG_EDITOR, 0);
    PlaylistRow* const edited = Editor().CurrentRow;
    auto enabled = [this](USHORT id) { return WinIsWindowEnabled(WinWindowFromID(Editor().EditorWindow, id)) != FALSE; };
    EXPECT_FALSE(enabled(kTagPreviousButton));
    // Descending by title: "Song 1" comes last.
    ListCommand(CMD_LIST_SORT_DESCENDING, 0);
    ListCommand(CMD_LIST_SORT_BY_TITLE, 0);
    EXPECT_EQ(RowAt(2), edited);
    EXPECT_EQ(Editor().CurrentRow, edited);
    EXPECT_TRUE(enabled(kTagPreviousButton));
    EXPECT_FALSE(enabled(kTagNextButton));
}

TEST_F(EditorInThePlaylist, ClosingThePlayerWithUnsavedChangesAsksOnceAndEnds) {
    struct Case {
        ULONG answer;
        const char* titleOnDisk;
    };
    for (const Case& c : {Case{MBID_YES, "Kept"}, Case{MBID_NO, "Song 1"}, Case{MBID_CANCEL, "Song 1"}}) {
        SCOPED_TRACE(c.answer);
        Begin(c.answer);
        ListCommand(CMD_LIST_TAG_EDITOR, 0);
        TypeTitle("Kept");
        EXPECT_EQ(host->Close(), 0u);
        EXPECT_EQ(QuestionsAsked(kSaveQuestionTitle), 1);
        EXPECT_EQ(QuestionsAsked("Update ID3/Tag info?"), 0);
        EXPECT_EQ(TitleOnDisk(SongFile(1)), c.titleOnDisk);
        host.reset();
        std::filesystem::remove(SongFile(1));  // written afresh for the next case
    }
}

}  // namespace
