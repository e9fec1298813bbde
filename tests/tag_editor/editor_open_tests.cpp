// Opening the editor on a row, asking for another row, stepping through the list, and closing.
#include <cctype>

#include "editor_fixture.h"
#include "host/dialog_ids.h"
#include "pm/dialog.h"
#include "pm/entryfield.h"
#include "pm/listbox.h"
#include "settings/settings.h"

namespace tag_editor_test {
namespace {

using Opening = TagEditorTest;
using Stepping = TagEditorTest;
using Closing = TagEditorTest;

std::string ListItem(HWND combo, SHORT index) {
    char text[256] = {};
    WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), sizeof text), MPFROMP(text));
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(Opening, ShowsTheRowAtTheSavedPlaceWithTheGenreListAndPasteOff) {
    TheSettings->TagEditorX = 210;
    TheSettings->TagEditorY = 160;
    OpenEditorOn(2);
    EXPECT_EQ(ShownRow(), 2);
    EXPECT_EQ(Title(), "ID3/Tag Info - song2.mp3");
    EXPECT_EQ(ShownFields(), (FieldsShown{"Second Wind", "Harbour Lights", "Songs of the Coast", "2003", "", "Rock"}));
    SWP place;
    ASSERT_TRUE(WinQueryWindowPos(Editor(), &place));
    EXPECT_EQ(place.x, 210);
    EXPECT_EQ(place.y, 160);
    EXPECT_TRUE(Enabled(kTagPreviousButton));
    EXPECT_TRUE(Enabled(kTagNextButton));
    EXPECT_FALSE(Enabled(kTagPasteButton));

    // "None" first, then every named genre in ascending order, whatever the letter case.
    const HWND genres = Control(kTagGenreBox);
    const LONG count = LONGFROMMR(WinSendMsg(genres, LM_QUERYITEMCOUNT, nullptr, nullptr));
    EXPECT_EQ(count, 193);  // the shipped file names genres 0..191
    EXPECT_EQ(ListItem(genres, 0), "None");
    EXPECT_EQ(ListItem(genres, 1), "A Cappella");
    for (SHORT i = 2; i < count; ++i) EXPECT_LE(Lower(ListItem(genres, i - 1)), Lower(ListItem(genres, i))) << i;
    Capture("open");
}

TEST_F(Opening, ASecondRequestRetargetsTheOpenEditorAskingAboutChangesOfTheFirstFile) {
    OpenEditorOn(1);
    const HWND editor = Editor();

    // Unchanged: the other row is shown at once, in the same editor.
    OpenEditorOn(3);
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(ShownRow(), 3);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Text(kTagGenreBox), "");  // genre 200 has no name

    // Changed: the question names the file shown; Cancel stays, No moves on without storing.
    TypeInto(kTagTitleField, "Third Time Lucky");
    AnswerBoxes(MBID_CANCEL);
    OpenEditorOn(1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Save ID3/Tag changes of song3.mp3?");
    EXPECT_EQ(Boxes()[0].title, "ID3/Tag info has been changed!");
    EXPECT_EQ(Boxes()[0].style, MB_YESNOCANCEL | MB_QUERY | MB_MOVEABLE);
    EXPECT_EQ(Boxes()[0].owner, editor);
    EXPECT_EQ(ShownRow(), 3);
    EXPECT_EQ(Text(kTagTitleField), "Third Time Lucky");

    AnswerBoxes(MBID_NO);
    OpenEditorOn(1);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ShownRow(), 1);
    EXPECT_EQ(Title(), "ID3/Tag Info - song1.mp3");
    EXPECT_EQ(Row(3)->Title.View(), "Third Time");
    EXPECT_EQ(FileTag(SongPath(3)), kTags[2]);
    EXPECT_EQ(WriteCommands(), 0);
}

TEST_F(Stepping, PreviousAndNextWithButtonsAndCtrlArrowsStopAtBothEnds) {
    OpenEditorOn(1);
    EXPECT_FALSE(Enabled(kTagPreviousButton));
    EXPECT_TRUE(Enabled(kTagNextButton));

    struct Step {
        const char* what;
        USHORT vkey;  // 0: the button
        USHORT kc;
        USHORT button;
        int shown;  // the row afterwards
    };
    const Step steps[] = {
        {"Ctrl+Up on the first row", VK_UP, KC_CTRL, 0, 1},
        {"Down alone", VK_DOWN, 0, 0, 1},
        {"Ctrl+Down", VK_DOWN, KC_CTRL, 0, 2},
        {"Next", 0, 0, kTagNextButton, 3},
        {"Ctrl+Down on the last row", VK_DOWN, KC_CTRL, 0, 3},
        {"Up alone", VK_UP, 0, 0, 3},
        {"Previous", 0, 0, kTagPreviousButton, 2},
        {"Ctrl+Up", VK_UP, KC_CTRL, 0, 1},
    };
    int shownBefore = 1;
    for (const Step& step : steps) {
        if (step.button != 0) {
            Click(step.button);
        } else {
            WinSetFocus(HWND_DESKTOP, Control(kTagAlbumField));
            Key(step.vkey, step.kc);
        }
        EXPECT_EQ(ShownRow(), step.shown) << step.what;
        EXPECT_EQ(Text(kTagTitleField), kTags[step.shown - 1].title) << step.what;
        EXPECT_EQ(Enabled(kTagPreviousButton), step.shown > 1) << step.what;
        EXPECT_EQ(Enabled(kTagNextButton), step.shown < 3) << step.what;
        const bool moved = step.shown != shownBefore;
        shownBefore = step.shown;
        if (step.button != 0 || !moved) continue;
        // The field with the focus has the new row's text selected, to be typed over.
        const MRESULT selection = WinSendMsg(Control(kTagAlbumField), EM_QUERYSEL, nullptr, nullptr);
        EXPECT_EQ(SHORT1FROMMR(selection), 0) << step.what;
        EXPECT_EQ(SHORT2FROMMP(selection), kTags[step.shown - 1].album.size()) << step.what;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Stepping, RowsRemovedByThePlaylistChangeTheNeighbours) {
    OpenEditorOn(2);
    EXPECT_TRUE(Enabled(kTagNextButton));
    RemoveRow(3);
    EXPECT_FALSE(Enabled(kTagNextButton));
    EXPECT_TRUE(Enabled(kTagPreviousButton));
    Key(VK_DOWN, KC_CTRL);
    EXPECT_EQ(ShownRow(), 2);
}

TEST_F(Closing, CancelKeepsEditorAndRowWhileYesStoresWritesAndKeepsThePlace) {
    OpenEditorOn(1);
    TypeInto(kTagArtistField, "Aurora Quintet");

    // The playlist asks the editor to close (before removing the row): Cancel refuses.
    AnswerBoxes(MBID_CANCEL);
    EXPECT_EQ(CloseFromPlaylist(), 1);
    EXPECT_NE(Editor(), NULLHANDLE);
    EXPECT_EQ(Text(kTagArtistField), "Aurora Quintet");
    EXPECT_EQ(Row(1)->Artist.View(), "Aurora Quartet");

    // Moved, then closed with Escape: Yes stores and writes, the place is kept.
    SWP place;
    ASSERT_TRUE(WinQueryWindowPos(Editor(), &place));
    const POINTL title{place.x + place.cx / 2, place.y + place.cy - 8};
    desktop.Advance(1000);
    desktop.Drag(title, {title.x + 40, title.y - 30});
    Idle();
    AnswerBoxes(MBID_YES);
    Key(VK_ESC);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Editor(), NULLHANDLE);
    EXPECT_EQ(TheTagEditor.CurrentRow, nullptr);
    EXPECT_EQ(TheTagEditor.ShownName.Get(), nullptr);
    EXPECT_EQ(Row(1)->Artist.View(), "Aurora Quintet");
    EXPECT_EQ(FileTag(SongPath(1)).artist, "Aurora Quintet");
    EXPECT_EQ(TheSettings->TagEditorX, place.x + 40);
    EXPECT_EQ(TheSettings->TagEditorY, place.y - 30);

    // Unchanged, the close button closes without a question.
    OpenEditorOn(2);
    AnswerBoxes(MBID_CANCEL);
    Click(DID_OK);
    EXPECT_EQ(Editor(), NULLHANDLE);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace tag_editor_test
