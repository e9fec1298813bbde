// Adding songs to the playlist window on the test host: folders, masks and playlist files
// handed over from outside, the add, load and save-as commands, the question about a modified
// list, and the guards that hold while the worker still fills rows.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "container_rows.h"
#include "player_fixture.h"
#include "host/resource_ids.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "pm/filedlg_testing.h"
#include "pm/menu.h"

namespace {

namespace fs = std::filesystem;

// Runs the front end on the test host and brings songs into the playlist window by hand-over and
// by menu command. Begin starts it and scripts the message boxes; a test then hands over names or
// posts a command, and WaitUntilAdded keeps the host running until the worker is through. The sign
// for that is that the tag columns are editable again, which is asked by a probe message to the
// subclassed client window. Results are read from the container's rows, the frame title, the
// recorded errors and the play orders.
class Adding : public player_fixture::PlayerTest {
protected:
    // This override hides the base version, which therefore has to be called here.
    void TearDown() override {
        pm::testing::SetFileDialogAnswerer({});
        PlayerTest::TearDown();
    }

    // The front end started; message boxes are recorded and answered: "Save?" with saveAnswer,
    // a box named in holdBox not at all (it waits for the test), every other one with OK.
    void Begin(std::vector<std::string> arguments = {}) {
        // The box answerer is installed only after the start. It reads holdBox and saveAnswer when
        // a box appears, so tests may set them after Begin.
        Start(std::move(arguments));
        pm::testing::SetMessageBoxAnswerer([this](const pm::testing::MessageBoxShown& box) -> ULONG {
            if (box.text == holdBox) return 0;
            return box.title == "Current playlist is modified." ? saveAnswer : ULONG{MBID_OK};
        });
    }

    PlaylistWindow& Window() const { return host->Item<PlaylistWindow>(OrdPlaylistWindow); }

    // The command is posted, as a menu would do it, and running until idle gets it handled. The
    // worker may still be filling rows on return, so commands that add songs need WaitUntilAdded
    // as well.
    void ListCommand(USHORT command) {
        WinPostMsg(Window().PlaylistClient, WM_COMMAND, MPFROMSHORT(command), nullptr);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    // The file dialog answers with these names (none: cancelled).
    static void Choose(std::vector<std::string> names) {
        pm::testing::SetFileDialogAnswerer([names](const FILEDLG&) -> std::optional<pm::testing::FileDialogAnswer> {
            return pm::testing::FileDialogAnswer{names.empty() ? ULONG{DID_CANCEL} : ULONG{DID_OK}, names};
        });
    }

    // Whether the tag columns are read-only, as the user-interface thread sees them: the worker's
    // last message may make them editable at any moment.
    bool TagColumnsReadOnly() {
        // Closing the list and opening it again makes a new client window, which needs its own
        // subclassing. The handle is remembered so that no window is subclassed twice: clientProc
        // would then be ProbingProc itself, and passing on a message would never end.
        const HWND client = Window().PlaylistClient;
        if (client != probedClient) {
            clientProc = WinSubclassWindow(client, ProbingProc);
            probedClient = client;
        }
        // A sent message is handled on the thread that owns the window, so the answer cannot fall
        // into the middle of a change to the columns.
        return LONGFROMMR(WinSendMsg(client, kProbeReadOnly, nullptr, nullptr)) != 0;
    }

    // Runs the front end until the worker has filled every row and the window knows it: the tag
    // columns are editable again.
    void WaitUntilAdded() {
        // A worker that never finishes fails the test after 20 seconds instead of hanging it. Idle
        // alone is not enough to stop on, since the worker may be busy while no message is
        // waiting.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            ASSERT_TRUE(host->RunUntilIdle());
            if (!TagColumnsReadOnly()) break;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the songs were not added";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The worker's last messages may have come in after the idle run above, so what is still
        // queued is handled before the test looks at the rows.
        ASSERT_TRUE(host->RunUntilIdle());
    }

    std::vector<std::string> RowPaths() const {
        std::vector<std::string> paths;
        for (const PlaylistRow* row : ContainerRows(Window().PlaylistContainer)) paths.emplace_back(row->Path.View());
        return paths;
    }

    // True for an empty list as well, so it says something only together with a check of the rows
    // themselves.
    bool EveryRowFilled() const {
        const auto rows = ContainerRows(Window().PlaylistContainer);
        return std::all_of(rows.begin(), rows.end(), [](const PlaylistRow* row) { return row->Info != nullptr; });
    }

    std::string FrameTitle() const {
        char text[512] = {};
        WinQueryWindowText(Window().PlaylistFrame, sizeof text, text);
        return text;
    }

    // Picks the play orders out of all recorded ones, in the order they were given.
    std::vector<std::string> Played() const {
        std::vector<std::string> files;
        for (const auto& [code, file] : Orders())
            if (code == msgPlay) files.push_back(file);
        return files;
    }

    std::string Under(const std::string& name) const { return (folder.Path() / name).string(); }
    // Missing folders are created first. Binary mode keeps the "\r\n" in the text exactly as
    // given.
    void WriteList(const std::string& name, const std::string& text) const {
        fs::create_directories((folder.Path() / name).parent_path());
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    }
    // Every song lasts 10 seconds, which is why three of them show as 00:30 in the frame title.
    void Tagged(const std::string& name, const std::string& title) const {
        const song_files::Tag tag{title, "", ""};
        song_files::WriteSong(folder.Path(), name, 10, &tag);
    }

    std::string holdBox;
    // Unless a test says otherwise, a modified list is given up without saving.
    ULONG saveAnswer = MBID_NO;

private:
    static constexpr ULONG kProbeReadOnly = WM_USER + 0x7E;

    // Answers the probe on the user-interface thread: whether column 4 (Title) is read-only.
    static MRESULT ProbingProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
        // Every other message goes on to the procedure that was there before, so the window
        // behaves as usual under the probe.
        if (message != kProbeReadOnly) return clientProc(window, message, mp1, mp2);
        const HWND container = WinWindowFromID(window, kPlaylistContainerId);
        auto* field = static_cast<PFIELDINFO>(
            PVOIDFROMMR(WinSendMsg(container, CM_QUERYDETAILFIELDINFO, nullptr, MPFROMSHORT(CMA_FIRST))));
        // CMA_FIRST gives column 1 and three steps lead to column 4. If there are fewer columns,
        // field becomes null, the loop stops and the answer is "not read-only".
        for (int i = 0; i < 3 && field; ++i)
            field = static_cast<PFIELDINFO>(
                PVOIDFROMMR(WinSendMsg(container, CM_QUERYDETAILFIELDINFO, MPFROMP(field), MPFROMSHORT(CMA_NEXT))));
        return MRFROMLONG(field && (field->flData & CFA_FIREADONLY) ? 1 : 0);
    }

    // Static because a window procedure has no fixture object to look in. probedClient below
    // belongs to one test, so each test subclasses its own window afresh.
    static inline PFNWP clientProc = nullptr;
    HWND probedClient = NULLHANDLE;
};

TEST_F(Adding, AFolderHandedOverEndsWithExactlyItsSongsAndPlaysTheFirst) {
    Begin({"-autoplay=on"});
    Tagged("music/a.mp3", "A");
    Tagged("music/Rock/b.mp3", "B");
    Tagged("music/.hidden.mp3", "Hidden");
    Tagged("elsewhere.mp3", "Elsewhere");
    WriteList("music/notes.txt", "no song");
    // The list names two files and claims three, which brings the one expected error. The second
    // file does not exist, so its row has to be gone again at the end.
    WriteList("music/Rock/list.mpl", "[playlist]\r\nFile1=" + Under("elsewhere.mp3") + "\r\nFile2=" +
                                         Under("gone.mp3") + "\r\nNumberOfEntries=3\r\n");
    // The link leads from Rock back up to music; a scan that followed it again and again would not
    // end or would find songs twice.
    fs::create_directory_symlink("..", folder.Path() / "music" / "Rock" / "up");
    ClearRecords();
    host->HandOver({Under("music")});
    WaitUntilAdded();

    ASSERT_NE(Window().PlaylistClient, NULLHANDLE);
    SWP frame;
    ASSERT_TRUE(WinQueryWindowPos(Window().PlaylistFrame, &frame));
    EXPECT_TRUE(frame.fl & SWP_MINIMIZE) << "opened minimized";
    std::vector<std::string> paths = RowPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths.back(), Under("elsewhere.mp3")) << "the playlist's entries come last";
    // The order within a folder is the file system's, so the two folder songs are sorted before
    // comparing. The last row stays out of the sort because its place is part of the test.
    std::sort(paths.begin(), paths.end() - 1);
    EXPECT_EQ(paths, (std::vector<std::string>{Under("music/Rock/b.mp3"), Under("music/a.mp3"), Under("elsewhere.mp3")}));
    EXPECT_TRUE(EveryRowFilled());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Playlist might be corrupt"});
    // The folder's songs were inserted after the hand-over: the list is not the one named.
    EXPECT_EQ(FrameTitle(), "Playlist: \"Playlist.mpl\" (list modified) - 3 songs in playlist (00:30)");
    // Compared with whichever row is first, as either of the folder's songs may be found first.
    EXPECT_EQ(Played(), std::vector<std::string>{RowPaths().front()}) << "started once, with the first row";
}

TEST_F(Adding, AMaskTakesOnlyNamesThatMatchItExactly) {
    Begin({"-autoplay=off"});
    Tagged("music/LOUD.MP3", "Loud");
    Tagged("music/quiet.mp3", "Quiet");
    Tagged("music/sub/SHOUT.MP3", "Shout");
    host->HandOver({Under("music/*.MP3")});
    WaitUntilAdded();
    std::vector<std::string> paths = RowPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{Under("music/LOUD.MP3"), Under("music/sub/SHOUT.MP3")}));
    EXPECT_TRUE(Played().empty()) << "without Autoplay the list is only taken";
    // Slots count from 0: slot 1 taken and slot 2 empty means that the playlist holds exactly the
    // two matching songs.
    EXPECT_NE(host->Item<PlaylistSlots>(OrdPlaylist)[1], nullptr);
    EXPECT_EQ(host->Item<PlaylistSlots>(OrdPlaylist)[2], nullptr);
}

TEST_F(Adding, AModifiedListIsOfferedForSavingBeforeANewListReplacesIt) {
    Begin({"-autoplay=off"});
    const std::vector<std::string> songs = {Song(1), Song(2)};
    host->HandOver(songs);
    WaitUntilAdded();
    EXPECT_EQ(RowPaths(), songs);
    // Set by hand, since a list just handed over does not count as modified and no question would
    // come.
    Window().ListModified = true;

    saveAnswer = MBID_CANCEL;
    host->HandOver({Song(3), Song(4)});
    WaitUntilAdded();
    EXPECT_EQ(RowPaths(), songs) << "cancel keeps the list";

    saveAnswer = MBID_YES;
    const std::string saved = Under("kept.mpl");
    // The yes leads on to the save dialog, so its answer has to be in place before the hand-over.
    Choose({saved});
    host->HandOver({Song(3), Song(4)});
    WaitUntilAdded();
    EXPECT_EQ(RowPaths(), (std::vector<std::string>{Song(3), Song(4)}));
    EXPECT_EQ(testhost::ReadBytes(saved),
              "[playlist]\r\nFile1=" + songs[0] + "\r\nFile2=" + songs[1] + "\r\nNumberOfEntries=2\r\n");
    // The old list went to kept.mpl, but the new one does not take over that name and starts as an
    // unnamed, unmodified list.
    EXPECT_EQ(Window().ListName.View(), kNewListName);
    EXPECT_FALSE(Window().ListModified);
}

TEST_F(Adding, TheListGuardsItsRowsWhileTheWorkerFillsThem) {
    Begin({"-autoplay=off"});
    // The worker stops at the damaged playlist until its message box is closed.
    holdBox = "Playlist might be corrupt";
    // One entry against a count of 9 makes the reader report the file, and the box for that report
    // is the one held open.
    WriteList("list.mpl", "[playlist]\r\nFile1=" + Song(2) + "\r\nNumberOfEntries=9\r\n");
    host->HandOver({Song(1), Under("list.mpl")});
    ASSERT_TRUE(host->RunUntilIdle());
    ASSERT_EQ(Errors(), std::vector<std::string>{holdBox});
    EXPECT_TRUE(TagColumnsReadOnly());
    const std::vector<std::string> before = RowPaths();
    for (const USHORT command : {KeyForm(CMD_LIST_NEW), KeyForm(CMD_LIST_LOAD)}) ListCommand(command);
    WinPostMsg(Window().PlaylistFrame, WM_CLOSE, nullptr, nullptr);
    ASSERT_TRUE(host->RunUntilIdle());
    ASSERT_NE(Window().PlaylistClient, NULLHANDLE) << "closing is refused";
    EXPECT_EQ(RowPaths(), before) << "New and Load are refused";
    // Load is turned down before it asks for a file, so no dialog may have been shown.
    EXPECT_TRUE(pm::testing::FileDialogsShown().empty());
    host->HandOver({Song(3), Song(4)});
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(RowPaths(), before) << "a new list waits too";

    host->Screen().Key(VK_NEWLINE);  // the box goes, the worker goes on
    WaitUntilAdded();
    // The rows are those of the first hand-over, now complete; songs 3 and 4, handed over in the
    // meantime, are not among them.
    EXPECT_EQ(RowPaths(), (std::vector<std::string>{Song(1), Song(2)}));
    EXPECT_FALSE(TagColumnsReadOnly());
    // The same New and close that were refused above now go through, so the guard ends with the
    // worker's run.
    ListCommand(KeyForm(CMD_LIST_NEW));
    EXPECT_TRUE(RowPaths().empty());
    WinPostMsg(Window().PlaylistFrame, WM_CLOSE, nullptr, nullptr);
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(Window().PlaylistClient, NULLHANDLE);
}

TEST_F(Adding, TheAddCommandInsertsBehindTheRowAndRemembersTheFolders) {
    Begin({"-autoplay=off"});
    host->HandOver({Song(1), Song(2)});
    WaitUntilAdded();
    Tagged("new/x.mp3", "X");
    WriteList("lists/more.mpl", "[playlist]\r\nFile1=" + Song(3) + "\r\nNumberOfEntries=1\r\n");
    Choose({Under("new/x.mp3"), Under("lists/more.mpl")});
    // Add takes its place from the selected row, here Song(1). The chosen song goes right behind
    // it, while the entries of the chosen playlist go to the end of the list.
    WinSendMsg(Window().PlaylistContainer, CM_SETRECORDEMPHASIS,
               MPFROMP(ContainerRows(Window().PlaylistContainer).front()), MPFROM2SHORT(TRUE, CRA_SELECTED));
    ListCommand(KeyForm(CMD_LIST_ADD_SONGS));
    WaitUntilAdded();
    EXPECT_EQ(RowPaths(), (std::vector<std::string>{Song(1), Under("new/x.mp3"), Song(2), Song(3)}));
    EXPECT_TRUE(EveryRowFilled());
    // The two kinds of file have a folder each: the song's is remembered for songs, the playlist's
    // for playlists.
    EXPECT_EQ(host->Setting().SongDirectory.View(), Under("new/"));
    EXPECT_EQ(host->Setting().PlaylistDirectory.View(), Under("lists/"));
    EXPECT_TRUE(Window().ListModified);
}

TEST_F(Adding, SaveNewAndLoadBringBackTheSameRows) {
    Begin({"-autoplay=on"});
    const std::vector<std::string> songs = {Song(3), Song(1), Song(2)};
    host->HandOver(songs);
    WaitUntilAdded();
    // Autoplay has already started the list handed over; without clearing, that order would be
    // counted with the one from loading.
    ClearRecords();
    Choose({Under("party")});
    ListCommand(CMD_LIST_SAVE_AS);
    EXPECT_EQ(FrameTitle(), "Playlist: \"" + Under("party.mpl") + "\" - 3 songs in playlist (00:30)");
    ListCommand(CMD_LIST_NEW);
    EXPECT_TRUE(RowPaths().empty());
    Choose({Under("party.mpl")});
    ListCommand(CMD_LIST_LOAD);
    WaitUntilAdded();
    EXPECT_EQ(RowPaths(), songs);
    EXPECT_TRUE(EveryRowFilled());
    // Loading fills the window with rows but is no change to the list, so the title shows the
    // file's name without "(list modified)".
    EXPECT_FALSE(Window().ListModified);
    EXPECT_EQ(FrameTitle(), "Playlist: \"" + Under("party.mpl") + "\" - 3 songs in playlist (00:30)");
    EXPECT_EQ(Played(), std::vector<std::string>{songs.front()}) << "Autoplay starts the loaded list";

    // A song is not a playlist: the load ends with an error, and the rows already there stay.
    Choose({Song(1)});
    ListCommand(CMD_LIST_LOAD);
    EXPECT_EQ(Errors().back(), "Could not identify the selected playlist file.");
    EXPECT_EQ(RowPaths(), songs);
}

}  // namespace
