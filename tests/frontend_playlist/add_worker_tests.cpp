// The background worker's side of adding songs, seen from a window that logs what the worker
// asks of it and answers as the playlist window does: a song's row gets its information, any
// other row goes, and the names a playlist file or a folder stands for are queued as new rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/private_messages.h"
#include "host/resource_ids.h"
#include "playlist/add_progress.h"
#include "playlist/add_queue.h"
#include "playlist/add_worker.h"
#include "playlist/playlist_row.h"
#include "pm/testing.h"
#include "settings/settings.h"
#include "song_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What the logging window saw, in order.
struct WorkerLog {
    std::deque<PlaylistRow> rows;                 // the rows queued so far, never moved
    std::vector<std::string> filled;              // the paths of rows that got their information
    std::vector<std::string> removed;             // the paths of rows that went
    std::vector<std::string> problems;            // the messages for the user
    std::vector<ULONG> messages;                  // every message from the worker
    std::vector<USHORT> startCommands;            // what PendingStart asked the window to run
    bool done = false;
};

WorkerLog* TheLog = nullptr;
HWND LogWindow = NULLHANDLE;

void Queue(std::string_view name) {
    PlaylistRow& row = TheLog->rows.emplace_back();
    row.Path = HeapText::Copy(name);
    auto request = std::make_unique<AddRequest>();
    request->Row = &row;
    request->FileName = HeapText::Copy(name);
    request->Window = LogWindow;
    RowsWaiting = true;
    AddQueue.Append(std::move(request));
}

MRESULT LoggingProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    WorkerLog& log = *TheLog;
    switch (message) {
    case PLM_SONGINFO: {
        log.messages.push_back(message);
        auto& row = *static_cast<PlaylistRow*>(PVOIDFROMMP(mp1));
        std::unique_ptr<SongInfo> info(static_cast<SongInfo*>(PVOIDFROMMP(mp2)));
        log.filled.emplace_back(row.Path.View());
        if (const USHORT command = TakeSongInfo(row, std::move(info)); command != 0) log.startCommands.push_back(command);
        return nullptr;
    }
    case PLM_REMOVEROW:
        log.messages.push_back(message);
        log.removed.emplace_back(static_cast<PlaylistRow*>(PVOIDFROMMP(mp1))->Path.View());
        ReleaseAddWorker();
        return nullptr;
    case PLM_INSERTLIST: {
        log.messages.push_back(message);
        std::unique_ptr<FoundNames> found(static_cast<FoundNames*>(PVOIDFROMMP(mp1)));
        for (const HeapText& problem : found->Problems) log.problems.emplace_back(problem.View());
        TakeFoundNames(*found);
        for (const HeapText& name : found->Names)
            if (!name.IsNull()) Queue(name.View());
        ReleaseAddWorker();
        return nullptr;
    }
    case PLM_REFRESHTITLE:
    case PLM_ADDDONE:
        log.messages.push_back(message);
        if (message == PLM_ADDDONE && FinishAdding(ULONGFROMMP(mp1))) log.done = true;
        return nullptr;
    default: return WinDefWindowProc(window, message, mp1, mp2);
    }
}

class AddWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheLog = &log;
        ASSERT_TRUE(WinRegisterClass(desktop.Hab(), "WorkerLog", LoggingProc, 0, 0));
        LogWindow = WinCreateWindow(HWND_DESKTOP, "WorkerLog", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(LogWindow, NULLHANDLE);
        TheSettings = std::make_unique<Settings>();
        CreateAddQueueEvent();
        StartAddWorker();
    }
    void TearDown() override {
        WinDestroyWindow(LogWindow);
        TheSettings = nullptr;
        TheLog = nullptr;
    }

    // Runs the window's loop until the worker has nothing left to do.
    void RunUntilDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!log.done && std::chrono::steady_clock::now() < deadline) {
            desktop.RunUntilIdle();
            if (!log.done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(log.done) << "the worker did not finish";
        EXPECT_FALSE(RowsWaiting);
    }

    std::string Relative(const std::string& path) const { return fs::relative(path, root).string(); }
    std::vector<std::string> Relative(std::vector<std::string> paths) const {
        for (std::string& path : paths) path = Relative(path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    pm::testing::Desktop desktop;
    testhost::TempFolder folder;
    const fs::path root = folder.Path();
    WorkerLog log;
};

TEST_F(AddWorkerTest, ExpandsFoldersAndPlaylistsIntoExactlyTheirSongs) {
    for (const char* name : {"music/a.mp3", "music/Rock/b.mp3", "music/Rock/Live/c.mp3", "music/.hidden.mp3", "d.mp3"})
        song_files::WriteSong(root, name, 3);
    std::ofstream(root / "music" / "notes.txt") << "no song";
    std::ofstream(root / "music" / "Rock" / "list.mpl", std::ios::binary)
        << "[playlist]\r\nFile1=" << (root / "d.mp3").string() << "\r\nFile2=\r\nNumberOfEntries=3\r\n";
    fs::create_directory_symlink("..", root / "music" / "Rock" / "up");
    PendingStart = PlayListWhenFilled;
    RememberSongDir = true;
    RememberListDir = true;

    Queue((root / "d.mp3").string());
    Queue((root / "music").string());
    Queue((root / "missing.mp3").string());
    RunUntilDone();

    EXPECT_EQ(Relative(log.filled),
              (std::vector<std::string>{"d.mp3", "d.mp3", "music/Rock/Live/c.mp3", "music/Rock/b.mp3", "music/a.mp3"}));
    EXPECT_EQ(Relative(log.removed),
              (std::vector<std::string>{"missing.mp3", "music", "music/Rock/list.mpl", "music/notes.txt"}));
    EXPECT_EQ(log.problems, std::vector<std::string>{"Playlist might be corrupt"});
    EXPECT_EQ(log.filled.front(), (root / "d.mp3").string()) << "the first song came first";
    EXPECT_EQ(TheSettings->SongDirectory.View(), root.string() + "/");
    EXPECT_EQ(TheSettings->PlaylistDirectory.View(), (root / "music" / "Rock").string() + "/");
    EXPECT_EQ(log.startCommands, std::vector<USHORT>{CMD_LIST_PLAY_LIST}) << "once, on the first song";
    EXPECT_EQ(PendingStart, NothingPending);
    // The worker may run the queue empty between two of the test's appends: then it says so
    // each time. 9 requests in all (3 queued, 5 found in the folder, 1 in the playlist, whose
    // nameless entry is skipped) never reach 10, so a repaint comes with each emptying only.
    const auto emptied = std::count(log.messages.begin(), log.messages.end(), PLM_ADDDONE);
    EXPECT_GE(emptied, 1);
    EXPECT_EQ(log.messages.back(), PLM_ADDDONE);
    EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(), PLM_REFRESHTITLE), emptied);
}

TEST_F(AddWorkerTest, AMaskIsCaseSensitive) {
    song_files::WriteSong(root, "music/LOUD.MP3", 3);
    song_files::WriteSong(root, "music/sub/quiet.mp3", 3);
    song_files::WriteSong(root, "music/sub/SHOUT.MP3", 3);
    Queue((root / "music" / "*.MP3").string());
    RunUntilDone();
    EXPECT_EQ(Relative(log.filled), (std::vector<std::string>{"music/LOUD.MP3", "music/sub/SHOUT.MP3"}));
    EXPECT_EQ(Relative(log.removed), std::vector<std::string>{"music/*.MP3"});
    EXPECT_TRUE(log.startCommands.empty());
}

}  // namespace
