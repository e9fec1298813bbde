// Command 301: a song chosen in the file dialog plays alone; a cancel changes nothing.
#include <optional>

#include "player_fixture.h"
#include "host/resource_ids.h"
#include "main_window/commands.h"
#include "pm/filedlg_testing.h"
#include "settings/settings.h"

namespace {

using player_fixture::Playback;
using player_fixture::PlayerTest;
using pm::testing::FileDialogAnswer;

using OrderList = std::vector<std::pair<std::int32_t, std::string>>;

// Runs the load command on the real front end with a scripted file dialog, and follows the chosen
// name into the play order, the player's state and the remembered song folder. Each test sets the
// answer before it sends the command, since the dialog asks for it while the command runs. The
// first test takes two good choices in a row; the second shows that a cancel and a file that
// cannot be read both leave a running playlist as it was.
class LoadSong : public PlayerTest {
protected:
    // The base class's TearDown has to be called here, because this override replaces it.
    void TearDown() override {
        pm::testing::SetFileDialogAnswerer({});
        PlayerTest::TearDown();
    }

    // The dialog is answered so; the record starts anew.
    static void Answer(FileDialogAnswer answer) {
        pm::testing::SetFileDialogAnswerer(
            [answer](const FILEDLG&) -> std::optional<FileDialogAnswer> { return answer; });
    }

    Settings& Setting() const { return host->Setting(); }
};

TEST_F(LoadSong, TheChosenSongPlaysAndItsFolderIsOfferedNextTime) {
    Start();
    ClearRecords();
    // The trailing slash belongs to the saved folder, because the filter is put directly after it
    // to form the dialog's initial field.
    const std::string folderName = folder.Path().string() + "/";
    Setting().SongDirectory = HeapText::Copy(folderName);
    const std::string chosen = song_files::WriteSong(folder.Path(), "more/chosen.mp3").string();
    Answer({DID_OK, {chosen}});

    Command(CMD_LOAD_SONG);
    const std::vector<pm::testing::FileDialogShown> shown = pm::testing::FileDialogsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Load MP3 song:");
    EXPECT_EQ(shown[0].initialFile, folderName + "*.mp2; *.mp3; *mp2; *mp3");
    EXPECT_EQ(shown[0].flags, FDS_CENTER | FDS_OPEN_DIALOG);
    EXPECT_EQ(shown[0].owner, host->Client());
    EXPECT_EQ(Orders(), (OrderList{{msgPlay, chosen}}));
    EXPECT_EQ(PlaybackNow(), Playback::Playing);
    EXPECT_EQ(State().CurrentFile.View(), chosen);
    EXPECT_FALSE(State().FromPlaylist);
    EXPECT_EQ(Setting().SongDirectory.View(), folderName + "more/");

    // While it plays, the next choice switches to that song.
    ClearRecords();
    // Song(2) lies in the test folder itself, so the remembered folder goes back from "more/" to
    // folderName. The dialog still starts in "more/", as the folder changes only after the choice.
    Answer({DID_OK, {Song(2)}});
    Command(CMD_LOAD_SONG);
    EXPECT_EQ(pm::testing::FileDialogsShown().at(0).initialFile, folderName + "more/*.mp2; *.mp3; *mp2; *mp3");
    EXPECT_EQ(Orders(), (OrderList{{msgStop, ""}, {msgPlay, Song(2)}}));
    EXPECT_TRUE(Title().starts_with("Song 2")) << Title();
    EXPECT_EQ(Setting().SongDirectory.View(), folderName);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadSong, ACancelOrAnUnreadableChoiceChangesNothing) {
    Start();
    FillList(3, 2);
    // A list playing at position 2 gives the test a state in which a stop, a switch to a single
    // song or a moved position would show.
    SetPlayback(Playback::Playing);
    Setting().SongDirectory = HeapText::Copy("/music/");
    const std::string title = Title();

    Answer({DID_CANCEL, {}});
    Command(CMD_LOAD_SONG);
    ASSERT_EQ(pm::testing::FileDialogsShown().size(), 1u);

    const std::string unreadable = (folder.Path() / "not a song.mp3").string();
    // The extension fits but the content does not, so the name passes the dialog and fails when it
    // is read.
    std::ofstream(unreadable) << "no frame here";
    Answer({DID_OK, {unreadable}});
    Command(CMD_LOAD_SONG);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Could not read MP3 song."});

    // These checks cover the cancel and the failed read together, as the order record is not
    // cleared between them. The folder stays "/music/", so a choice is remembered only if its song
    // could be read.
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(PlaybackNow(), Playback::Playing);
    EXPECT_TRUE(State().FromPlaylist);
    EXPECT_EQ(State().OrderPos, 2);
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(Setting().SongDirectory.View(), "/music/");
}

}  // namespace
