// Saving: the fields into the row and, through the playlist's write-tag command, into the file;
// the genre a typed name stands for; what counts as a change afterwards.
#include "editor_fixture.h"
#include "host/dialog_ids.h"
#include "temp_folder.h"

namespace tag_editor_test {
namespace {

using Saving = TagEditorTest;

TEST_F(Saving, WritesTheTypedFieldsIntoTheRowAndTheFileOnly) {
    const std::string before = testhost::ReadBytes(SongPath(2));
    OpenEditorOn(2);
    TypeInto(kTagTitleField, "Second Wind (Live)");
    TypeInto(kTagArtistField, "The Harbour Lights");
    TypeInto(kTagAlbumField, "Live at the Pier");
    TypeInto(kTagYearField, "2011");
    TypeInto(kTagCommentField, "recorded on tour");
    TypeInto(kTagGenreBox, "blues");  // other letter case than the genre file's
    AnswerBoxes(MBID_CANCEL);
    Click(kTagSaveButton);
    EXPECT_TRUE(Boxes().empty());  // Save does not ask
    EXPECT_EQ(WriteCommands(), 1);

    const PlaylistRow& row = *Row(2);
    EXPECT_EQ(row.Title.View(), "Second Wind (Live)");
    EXPECT_EQ(row.Artist.View(), "The Harbour Lights");
    EXPECT_EQ(row.Album.View(), "Live at the Pier");
    EXPECT_EQ(row.Year.View(), "2011");
    EXPECT_EQ(row.Comment.View(), "recorded on tour");
    EXPECT_EQ(row.GenreNumber, 0);
    EXPECT_EQ(row.GenreText.View(), "Blues");
    EXPECT_EQ(Text(kTagGenreBox), "Blues");  // the stored name as the genre file spells it
    EXPECT_FALSE(RowTagsModified(row));

    const std::string after = testhost::ReadBytes(SongPath(2));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, after.size() - 128), before.substr(0, before.size() - 128));
    EXPECT_EQ(FileTag(SongPath(2)), (SongTag{"Second Wind (Live)", "The Harbour Lights", "Live at the Pier", "2011",
                                             "recorded on tour", 0}));
    const std::string listing = Id3v2Listing(SongPath(2));
    EXPECT_NE(listing.find("Title  : Second Wind (Live)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Artist: The Harbour Lights"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Album  : Live at the Pier"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Year: 2011, Genre: Blues (0)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Comment: recorded on tour"), std::string::npos) << listing;

    // Saved and untouched since: Next moves on without a question.
    Click(kTagNextButton);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ShownRow(), 3);
}

TEST_F(Saving, AnEditAfterASaveAsksWithTheSameNameAndACaseChangeCounts) {
    OpenEditorOn(1);
    TypeInto(kTagAlbumField, "Northern Lights");
    Click(kTagSaveButton);
    // Only the case of one letter changes.
    TypeInto(kTagAlbumField, "Northern lights");
    AnswerBoxes(MBID_YES);
    Click(kTagNextButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Save ID3/Tag changes of song1.mp3?");
    EXPECT_EQ(ShownRow(), 2);
    EXPECT_EQ(WriteCommands(), 2);
    EXPECT_EQ(FileTag(SongPath(1)).album, "Northern lights");
}

TEST_F(Saving, TheGenreFieldStoresTheGenreItNames) {
    struct Case {
        const char* typed;
        int row;
        int genre;             // stored in the row and the file
        const char* rowText;   // the row's genre text
        const char* shown;     // the field afterwards, and when the row is shown again
    };
    const Case cases[] = {
        {"Unheard Of", 1, 255, "", "None"},
        {"None", 2, 255, "", "None"},
        {"progressive rock", 1, 92, "Progressive Rock", "Progressive Rock"},
        {"", 2, 255, "", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenEditorOn(c.row);
        TypeInto(kTagGenreBox, c.typed);
        Click(kTagSaveButton);
        EXPECT_EQ(Row(c.row)->GenreNumber, c.genre);
        EXPECT_EQ(Row(c.row)->GenreText.View(), c.rowText);
        EXPECT_EQ(Text(kTagGenreBox), c.shown);
        EXPECT_EQ(FileTag(SongPath(c.row)).genre, c.genre);
        OpenEditorOn(3);
        OpenEditorOn(c.row);
        EXPECT_EQ(Text(kTagGenreBox), c.shown);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(Saving, AGenreWithoutANameSurvivesASaveOfTheOtherFields) {
    OpenEditorOn(3);  // genre 200, which the genre file does not name
    TypeInto(kTagCommentField, "second encore");
    Click(kTagSaveButton);
    EXPECT_EQ(Row(3)->GenreNumber, 200);
    EXPECT_EQ(FileTag(SongPath(3)), (SongTag{"Third Time", "Aurora Quartet", "Northern Skies", "1999", "second encore", 200}));
    Click(kTagPreviousButton);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace tag_editor_test
