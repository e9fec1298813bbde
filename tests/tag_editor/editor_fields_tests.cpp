// Undo, Clear, Copy and Paste, and typed texts kept to what an ID3v1 slot holds.
#include "editor_fixture.h"
#include "host/dialog_ids.h"

namespace tag_editor_test {
namespace {

using Fields = TagEditorTest;

TEST_F(Fields, ClearEmptiesAndUndoBringsBackWhatWasShown) {
    OpenEditorOn(1);
    Click(kTagClearButton);
    EXPECT_EQ(ShownFields(), (FieldsShown{"", "", "", "", "", "None"}));
    Click(kTagUndoButton);
    EXPECT_EQ(ShownFields(), (FieldsShown{"First Light", "Aurora Quartet", "Northern Skies", "1998", "calm morning", "Jazz"}));
    // Back as shown: nothing to ask about.
    Click(kTagNextButton);
    // The fixture answers every box with Cancel, so an unwanted question would be recorded here
    // and would also leave row 1 shown.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ShownRow(), 2);
}

TEST_F(Fields, PasteOnAnotherRowTakesAllButTheTitle) {
    OpenEditorOn(1);
    EXPECT_FALSE(Enabled(kTagPasteButton));
    Click(kTagCopyButton);
    EXPECT_TRUE(Enabled(kTagPasteButton));
    Click(kTagNextButton);
    Click(kTagPasteButton);
    EXPECT_EQ(ShownFields(), (FieldsShown{"Second Wind", "Aurora Quartet", "Northern Skies", "1998", "calm morning", "Jazz"}));
    // Copy took the fields of song 1, so its genre 8 (Jazz) must replace the 17 of song 2 in the
    // file, while the title stays.
    Click(kTagSaveButton);
    EXPECT_EQ(FileTag(SongPath(2)), (SongTag{"Second Wind", "Aurora Quartet", "Northern Skies", "1998", "calm morning", 8}));
}

TEST_F(Fields, TypedTextShowsWhatTheTagWillHold) {
    OpenEditorOn(1);
    struct Case {
        USHORT field;
        const char* typed;
        const char* shown;  // and written, in Latin-1
        bool alarm;
    };
    // The dash and the euro sign have no Latin-1 code: each becomes one question mark and sounds
    // the alarm, although the title is short enough. The other alarms come from cutting, as with
    // 19999, which loses its fifth digit.
    const Case cases[] = {
        // Latin-1 letters count one each: thirty of them fit.
        {kTagTitleField, "Ça déjà vu, über Åsa — 5 €", "Ça déjà vu, über Åsa ? 5 ?", true},
        {kTagArtistField, "ééééééééééééééééééééééééééééééé", "éééééééééééééééééééééééééééééé", true},
        {kTagAlbumField, "A title of exactly thirty chs.", "A title of exactly thirty chs.", false},
        {kTagCommentField, "thirty-one characters in here!!", "thirty-one characters in here!", true},
        {kTagYearField, "19999", "1999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Alarms pile up on the desktop, so they are cleared to judge each field by its own
        // typing.
        desktop.ClearAlarms();
        TypeInto(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.shown);
        EXPECT_EQ(!desktop.Alarms().empty(), c.alarm);
    }
    // The cursor stays where the typing goes on.
    TypeInto(kTagTitleField, "Zürich ");
    // Typed without a click or Ctrl+A, so it lands at the cursor. If replacing the arrow moved the
    // cursor, Wien would not follow the question mark.
    desktop.Type("→ Wien");
    Idle();
    EXPECT_EQ(Text(kTagTitleField), "Zürich ? Wien");

    Click(kTagSaveButton);
    const SongTag written = FileTag(SongPath(1));
    // In the file ü is the single byte FC. The escape ends before the r, which is no hex digit.
    EXPECT_EQ(written.title, "Z\xFCrich ? Wien");
    EXPECT_EQ(written.artist, std::string(30, '\xE9'));
    EXPECT_EQ(written.comment, "thirty-one characters in here!");
    EXPECT_EQ(written.year, "1999");
}

}  // namespace
}  // namespace tag_editor_test
