// The real front end on the test host with songs to play: a list filled directly into the
// snapshot (as the playlist window will fill it), the playback state set as a test needs it,
// commands and reports posted as the toolbar and the player would, and a record of the
// toolbar pictures the front end sets.
#pragma once

#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "song_files.h"
#include "test_host.h"
#include "controls/toolbar.h"
#include "core/engine_link.h"
#include "core/private_messages.h"
#include "main_window/main_window.h"
#include "playlist/playlist.h"
#include "pm/msgbox_testing.h"

// The player's own resources (menus, accelerator tables, bitmaps), compiled into the test.
BOOL RegisterPlayerResources();

namespace player_fixture {

enum class Playback { Stopped, Playing, Paused };

// A toolbar picture as TBM_SETBITMAP set it: the button's command and the bitmap number.
using BitmapChange = std::pair<USHORT, USHORT>;

class PlayerTest : public testing::Test {
protected:
    void TearDown() override {
        if (host) {
            EXPECT_EQ(host->Close(), 0u);
        }
        host.reset();
        pm::testing::SetMessageBoxAnswerer({});
    }

    // Starts the front end; arguments after the player's path. The start-up orders stay in
    // the record.
    void Start(std::vector<std::string> arguments = {}) {
        if (!arguments.empty()) arguments.insert(arguments.begin(), testhost::PlayerPath());
        host.emplace(testhost::HostOptions{.arguments = std::move(arguments)});
        ASSERT_TRUE(RegisterPlayerResources());
        ASSERT_TRUE(host->Start());
        // Error boxes are recorded and closed with OK.
        pm::testing::SetMessageBoxAnswerer([](const pm::testing::MessageBoxShown&) { return MBID_OK; });
        RecordToolbar();
    }

    // A song of 10 seconds tagged "Song <n>", n from 1; the file is written on first use.
    std::string Song(int n) {
        const std::string name = "song" + std::to_string(n) + ".mp3";
        const song_files::Tag tag{"Song " + std::to_string(n), "", ""};
        if (!std::filesystem::exists(folder.Path() / name)) song_files::WriteSong(folder.Path(), name, 10, &tag);
        return (folder.Path() / name).string();
    }

    // The snapshot of songs 1..count in slots 1..count, played from the list at the position;
    // the order is built as the front end builds it (RandomOrder as set before).
    void FillList(int count, std::int32_t position = 1) {
        auto& slots = host->Item<PlaylistSlots>(OrdPlaylist);
        for (int n = 1; n <= count; ++n) {
            auto entry = std::make_unique<SongEntry>();
            entry->FileName = HeapText::Copy(Song(n));
            entry->Info = InfoOf(n);
            slots[static_cast<std::size_t>(n) - 1] = std::move(entry);
        }
        State().FromPlaylist = true;
        State().OrderPos = position;
        // Showing the numbers builds the order for the new entries.
        host->Post(MWM_SHOWSONG);
        ASSERT_TRUE(host->RunUntilIdle());
        ClearRecords();
    }

    // Slot numbers in play order.
    std::vector<std::int32_t> Order(int count) const {
        const auto& order = host->Item<std::array<std::int32_t, kMaxSongs>>(OrdPlayOrder);
        return {order.begin(), order.begin() + count};
    }

    std::string FileAt(std::int32_t position) const { return SongFile(Order(position).back()); }
    std::string SongFile(std::int32_t slot) const {
        return (folder.Path() / ("song" + std::to_string(slot) + ".mp3")).string();
    }

    void SetPlayback(Playback playback) {
        PlayerState& state = State();
        state.Playing = playback == Playback::Playing;
        state.Paused = playback == Playback::Paused;
        state.Stopped = playback == Playback::Stopped;
    }

    Playback PlaybackNow() const {
        const PlayerState& state = State();
        EXPECT_EQ(state.Playing + state.Paused + state.Stopped, 1) << "exactly one playback flag";
        return state.Paused ? Playback::Paused : state.Playing ? Playback::Playing : Playback::Stopped;
    }

    void Command(USHORT command) { Post(WM_COMMAND, MPFROMSHORT(command)); }
    void Post(ULONG message, MPARAM mp1 = nullptr) {
        host->Post(message, mp1);
        ASSERT_TRUE(host->RunUntilIdle());
    }

    // The orders since the last ClearRecords, as code and file for msgPlay. The priority that
    // every new title sends (it tells whether the title scrolls) is left out.
    std::vector<std::pair<std::int32_t, std::string>> Orders() const {
        std::vector<std::pair<std::int32_t, std::string>> orders;
        const std::vector<testhost::Order> all = host->Orders();
        for (std::size_t i = ordersSeen; i < all.size(); ++i) {
            if (all[i].code != msgPriority) orders.emplace_back(all[i].code, all[i].file);
        }
        return orders;
    }

    static std::vector<BitmapChange> Bitmaps() {
        std::lock_guard lock(recordLock);
        return bitmaps;
    }

    static std::vector<std::string> Errors() {
        std::vector<std::string> texts;
        for (const auto& box : pm::testing::MessageBoxesShown()) texts.push_back(box.text);
        return texts;
    }

    // The host's own record is kept: it answers msgStop to the window of msgWindow.
    void ClearRecords() {
        ordersSeen = host->Orders().size();
        std::lock_guard lock(recordLock);
        bitmaps.clear();
    }

    PlayerState& State() const { return host->State(); }
    // The small digits of the song number and count as the window shows them; -1 is blank.
    std::array<std::int16_t, 3> NumberDigits() const { return State().SongNumberDigits; }
    std::array<std::int16_t, 3> CountDigits() const { return State().SongCountDigits; }
    std::string Title() const { return std::string(State().StripText.View()); }

    testhost::TempFolder folder;
    std::optional<testhost::TestHost> host;

private:
    std::size_t ordersSeen = 0;

    static std::unique_ptr<SongInfo> InfoOf(int n) {
        auto info = std::make_unique<SongInfo>();
        info->Layer = 3;
        info->BitrateIndex = 9;  // 128 kbit/s
        info->ChannelMode = 1;
        info->Stereo = 1;
        info->Seconds = 10;
        info->Tag = std::make_unique<TagInfo>();
        info->Tag->Title = HeapText::Copy("Song " + std::to_string(n));
        return info;
    }

    static MRESULT RecordingToolbarProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
        if (message == TBM_SETBITMAP) {
            std::lock_guard lock(recordLock);
            bitmaps.emplace_back(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        }
        return toolbarProc(window, message, mp1, mp2);
    }

    void RecordToolbar() {
        toolbarProc = WinSubclassWindow(State().ToolbarWindow, RecordingToolbarProc);
        ASSERT_NE(toolbarProc, nullptr);
    }

    static inline PFNWP toolbarProc = nullptr;
    static inline std::mutex recordLock;
    static inline std::vector<BitmapChange> bitmaps;
};

}  // namespace player_fixture
