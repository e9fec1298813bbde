// The save-as command on a container of rows: the name proposed and completed, the question
// before overwriting, the file written in the rows' order, and a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/private_messages.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist/save_playlist.h"
#include "pm/container.h"
#include "pm/filedlg_testing.h"
#include "pm/msgbox_testing.h"
#include "pm/testing.h"
#include "settings/settings.h"
#include "temp_folder.h"

namespace {

// Runs SavePlaylistAs on a container with three rows and scripted answers for the file dialog and
// the message boxes. The fixture points the global ThePlaylistWindow at its own windows and gives
// it fresh settings with a temporary playlist folder. A test chooses a name, runs the command and
// then compares the bytes on the disk, the list's name and modified flag, the remembered folder
// and the boxes shown. Title refreshes are counted in a global, since the window procedure is a
// plain function outside the fixture.
int TitleRefreshes = 0;

MRESULT ClientProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    if (message == PLM_REFRESHTITLE) ++TitleRefreshes;
    return WinDefWindowProc(window, message, mp1, mp2);
}

class SaveAs : public ::testing::Test {
protected:
    // The windows come first, then the state that refers to them, then the rows, which need the
    // container to allocate their records.
    void SetUp() override {
        ASSERT_TRUE(WinRegisterClass(desktop.Hab(), "SaveClient", ClientProc, 0, 0));
        client = WinCreateWindow(HWND_DESKTOP, "SaveClient", "", 0, 0, 0, 400, 300, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        container = WinCreateWindow(client, WC_CONTAINER, "", CCS_MINIRECORDCORE, 0, 0, 400, 300, client, HWND_TOP,
                                    kPlaylistContainerId, nullptr, nullptr);
        ASSERT_NE(container, NULLHANDLE);
        window.PlaylistClient = client;
        window.PlaylistContainer = container;
        window.ListName = HeapText::Copy(kNewListName);
        window.ListModified = true;
        TheSettings = std::make_unique<Settings>();
        // The folder is kept with its slash at the end, so a file name can be put straight behind
        // it, as in the proposed "/Playlist.mpl".
        TheSettings->PlaylistDirectory = HeapText::Copy(folder.Path().string() + "/");
        TitleRefreshes = 0;
        // "/music/" has no file name: its row is not part of the list.
        for (const char* path : {"/music/b.mp3", "/music/", "/music/a b.mp3"}) AddRow(path);
        // boxAnswer is read when a box appears, so a test can change it between two saves.
        pm::testing::SetMessageBoxAnswerer([this](const pm::testing::MessageBoxShown&) { return boxAnswer; });
    }
    // The row texts are freed while the container still holds the records they belong to;
    // destroying the client takes the container along. The box answerer refers to this fixture and
    // must not outlive it.
    void TearDown() override {
        for (PlaylistRow* row : rows) FreeRowTexts(*row);
        WinDestroyWindow(client);
        window = PlaylistWindow{};
        TheSettings = nullptr;
        pm::testing::SetMessageBoxAnswerer({});
        pm::testing::SetFileDialogAnswerer({});
    }

    // The container allocates the record with kRowExtraBytes more, which gives a PlaylistRow its
    // room. Rows go in at the end, so their order is that of the calls. The row is added to rows
    // before the insert because the message returns the new number of records, which is compared
    // with rows.size().
    void AddRow(const char* path) {
        auto* record = static_cast<PRECORDCORE>(
            PVOIDFROMMR(WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(kRowExtraBytes), MPFROMLONG(1))));
        PlaylistRow* row = MakeRows(record, 1);
        FillRow(*row, nullptr, path);
        RECORDINSERT insert;
        insert.pRecordOrder = reinterpret_cast<PRECORDCORE>(CMA_END);
        insert.cRecordsInsert = 1;
        rows.push_back(row);
        ASSERT_EQ(LONGFROMMR(WinSendMsg(container, CM_INSERTRECORD, MPFROMP(record), MPFROMP(&insert))),
                  static_cast<LONG>(rows.size()));
    }

    // The file dialog answers with the name, or is cancelled without one.
    void Choose(std::optional<std::string> name) {
        // The name is captured by value, because the answerer is called after Choose has returned.
        pm::testing::SetFileDialogAnswerer([name](const FILEDLG&) -> std::optional<pm::testing::FileDialogAnswer> {
            if (!name) return pm::testing::FileDialogAnswer{DID_CANCEL, {}};
            return pm::testing::FileDialogAnswer{DID_OK, {*name}};
        });
    }

    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : pm::testing::MessageBoxesShown()) texts.push_back(box.title + " / " + box.text);
        return texts;
    }

    // Declared first, so it exists before a window is made and is destroyed after the other
    // members.
    pm::testing::Desktop desktop;
    testhost::TempFolder folder;
    PlaylistWindow& window = ThePlaylistWindow;
    HWND client = NULLHANDLE;
    HWND container = NULLHANDLE;
    std::vector<PlaylistRow*> rows;
    ULONG boxAnswer = MBID_OK;
    // The row for "/music/" is left out without a gap in the numbers: the third row becomes File2
    // and the count is 2.
    const std::string kSaved = "[playlist]\r\nFile1=/music/b.mp3\r\nFile2=/music/a b.mp3\r\nNumberOfEntries=2\r\n";
};

TEST_F(SaveAs, WritesTheRowsUnderTheCompletedNameAndTakesItAsTheList) {
    const std::string typed = (folder.Path() / "lists" / "party").string();
    // The folder has to be there already: a save into a missing one fails, as the last test shows.
    std::filesystem::create_directories(folder.Path() / "lists");
    Choose(typed);
    SavePlaylistAs();
    const auto dialogs = pm::testing::FileDialogsShown();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Save playlist as:");
    EXPECT_EQ(dialogs[0].initialFile, folder.Path().string() + "/Playlist.mpl") << "the folder of the last list";
    EXPECT_EQ(dialogs[0].owner, container);
    EXPECT_EQ(testhost::ReadBytes(typed + ".mpl"), kSaved);
    EXPECT_EQ(window.ListName.View(), typed + ".mpl");
    EXPECT_FALSE(window.ListModified);
    // The folder of the file just saved replaces the one the dialog started from.
    EXPECT_EQ(TheSettings->PlaylistDirectory.View(), (folder.Path() / "lists").string() + "/");
    EXPECT_EQ(TitleRefreshes, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveAs, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    const std::string file = (folder.Path() / "old.mpl").string();
    std::ofstream(file) << "old";
    Choose(file);
    boxAnswer = MBID_NO;
    SavePlaylistAs();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Playlist already exists! / " + file + " already exists. Overwrite?"});
    EXPECT_EQ(testhost::ReadBytes(file), "old");
    EXPECT_EQ(window.ListName.View(), kNewListName);
    EXPECT_TRUE(window.ListModified);
    boxAnswer = MBID_YES;
    // The dialog still answers with the same file, so only the answer to the overwrite question
    // differs from the first try.
    SavePlaylistAs();
    EXPECT_EQ(testhost::ReadBytes(file), kSaved);
    EXPECT_FALSE(window.ListModified);
}

TEST_F(SaveAs, ACancelChangesNothingAndAFailedWriteIsReported) {
    Choose(std::nullopt);
    SavePlaylistAs();
    EXPECT_TRUE(window.ListModified);
    EXPECT_EQ(window.ListName.View(), kNewListName);
    // The parent folder does not exist, so the file cannot be created. The single box expected
    // below also shows that the cancel before it brought up none.
    const std::string unreachable = (folder.Path() / "no such folder" / "list.mpl").string();
    Choose(unreachable);
    SavePlaylistAs();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error / Could not write playlist file"});
    EXPECT_TRUE(window.ListModified);
    EXPECT_EQ(TitleRefreshes, 0);
    EXPECT_FALSE(std::filesystem::exists(unreachable));
}

}  // namespace
