// The playlist window with a full list of 4000 songs on the test host: opening it from the
// played list until it is painted, refreshing its title (which walks every row), sorting it,
// moving a quarter of its rows with the mouse.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "container_rows.h"
#include "core/private_messages.h"
#include "host/resource_ids.h"
#include "playlist/playlist.h"
#include "playlist/playlist_window_state.h"
#include "pm/container.h"
#include "test_host.h"

BOOL RegisterPlayerResources();

namespace {

std::unique_ptr<SongInfo> TaggedInfo(int n) {
    auto info = std::make_unique<SongInfo>();
    info->Layer = 3;
    info->BitrateIndex = 9;
    info->Seconds = 180 + n % 120;
    info->Tag = std::make_unique<TagInfo>();
    info->Tag->Title = HeapText::Copy("Song number " + std::to_string(n));
    info->Tag->Artist = HeapText::Copy("Artist " + std::to_string(n % 50));
    info->Tag->Album = HeapText::Copy("Album " + std::to_string(n % 300));
    info->Tag->Year = HeapText::Copy("1999");
    info->Tag->Genre = n % 80;
    return info;
}

// The CPU time the whole process has used: on a shared machine the wall time of a step holds
// the waits for a core, this only what the step cost.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Player {
    testhost::TempFolder folder;
    testhost::TestHost host;

    Player() {
        RegisterPlayerResources();
        host.Start();
        auto& slots = host.Item<PlaylistSlots>(OrdPlaylist);
        for (int n = 1; n <= kMaxSongs; ++n) {
            auto entry = std::make_unique<SongEntry>();
            entry->FileName = HeapText::Copy("/music/collection/artist " + std::to_string(n % 50) + "/song " +
                                             std::to_string(n) + ".mp3");
            entry->Info = TaggedInfo(n);
            slots[static_cast<std::size_t>(n) - 1] = std::move(entry);
        }
    }
    ~Player() { host.Close(); }

    PlaylistWindow& Window() { return host.Item<PlaylistWindow>(OrdPlaylistWindow); }
    HWND Container() { return Window().PlaylistContainer; }

    // The middle of a row, on the desktop (the row must be in view).
    POINTL PointOn(const PlaylistRow* row) {
        QUERYRECORDRECT query;
        query.pRecord = reinterpret_cast<PRECORDCORE>(const_cast<PlaylistRow*>(row));
        RECTL rect{};
        WinSendMsg(Container(), CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query));
        POINTL point{(rect.xLeft + rect.xRight) / 2, (rect.yBottom + rect.yTop) / 2};
        WinMapWindowPoints(Container(), HWND_DESKTOP, &point, 1);
        return point;
    }
};

void OpenFromFullList(benchmark::State& state) {
    Player player;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        player.host.Post(WM_COMMAND, MPFROMSHORT(CMD_PLAYLIST));
        player.host.RunUntilIdle();  // created, filled and painted
        state.SetIterationTime(ProcessSeconds() - start);
        state.PauseTiming();
        if (player.host.Item<std::int32_t>(OrdRowCount) != kMaxSongs) state.SkipWithError("not all rows shown");
        WinPostMsg(player.Window().PlaylistClient, WM_CLOSE, nullptr, nullptr);
        player.host.RunUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenFromFullList)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void RefreshTitleOfFullList(benchmark::State& state) {
    Player player;
    player.host.Post(WM_COMMAND, MPFROMSHORT(CMD_PLAYLIST));
    player.host.RunUntilIdle();
    for (auto _ : state) {
        const double start = ProcessSeconds();
        WinPostMsg(player.Window().PlaylistClient, PLM_REFRESHTITLE, nullptr, nullptr);
        player.host.RunUntilIdle();
        state.SetIterationTime(ProcessSeconds() - start);
    }
}
// Manual time: the CPU time of the process (see ProcessSeconds).
BENCHMARK(RefreshTitleOfFullList)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Sorting the full list until it is painted again; the direction alternates, so every run
// reorders all rows.
void SortFullList(benchmark::State& state) {
    Player player;
    player.host.Post(WM_COMMAND, MPFROMSHORT(CMD_PLAYLIST));
    player.host.RunUntilIdle();
    const auto command = static_cast<USHORT>(state.range(0));
    for (auto _ : state) {
        const double start = ProcessSeconds();
        WinPostMsg(player.Window().PlaylistClient, WM_COMMAND, MPFROMSHORT(command), nullptr);
        player.host.RunUntilIdle();
        state.SetIterationTime(ProcessSeconds() - start);
        state.PauseTiming();
        WinPostMsg(player.Window().PlaylistClient, WM_COMMAND, MPFROMSHORT(CMD_LIST_SORT_DESCENDING), nullptr);
        player.host.RunUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(SortFullList)->Arg(CMD_LIST_SORT_BY_TITLE)->Arg(CMD_LIST_SORT_BY_TIME)->Unit(benchmark::kMillisecond)->UseManualTime();

// Moving a selection of every fourth row (1000 of 4000) with the mouse, dropped onto a row near
// the top (dragged up from the row three below it) or near the end (dragged down from the row
// five above it), until the list is painted again. The selection spans the target either way.
// Timed from the button's release: the drop, the move and the repaint.
void MoveQuarterOfFullList(benchmark::State& state) {
    Player player;
    player.host.Post(WM_COMMAND, MPFROMSHORT(CMD_PLAYLIST));
    player.host.RunUntilIdle();
    const bool nearTop = state.range(0) == 0;
    const std::size_t targetAt = nearTop ? 2 : static_cast<std::size_t>(kMaxSongs) - 2;
    const std::size_t dragAt = nearTop ? targetAt + 3 : targetAt - 5;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<PlaylistRow*> rows = ContainerRows(player.Container());
        for (std::size_t at = 1; at < rows.size(); at += 4) {
            WinSendMsg(player.Container(), CM_SETRECORDEMPHASIS, MPFROMP(rows[at]), MPFROM2SHORT(TRUE, CRA_SELECTED));
        }
        const LONG farEnough = nearTop ? -1'000'000 : 1'000'000;
        WinSendMsg(player.Container(), CM_SCROLLWINDOW, MPFROMLONG(CMA_VERTICAL), MPFROMLONG(farEnough));
        player.host.RunUntilIdle();
        const POINTL from = player.PointOn(rows[dragAt]);
        const POINTL to = player.PointOn(rows[targetAt]);
        pm::testing::Desktop& screen = player.host.Screen();
        screen.MoveTo(from.x, from.y);
        screen.Press(from.x, from.y, 2);
        player.host.RunUntilIdle();
        constexpr int kSteps = 4;
        for (int step = 1; step <= kSteps; ++step) {
            screen.MoveTo(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
            player.host.RunUntilIdle();
        }
        state.ResumeTiming();
        const double start = ProcessSeconds();
        screen.Release(to.x, to.y, 2);
        player.host.RunUntilIdle();
        state.SetIterationTime(ProcessSeconds() - start);
        state.PauseTiming();
        // Where the target ends: moved up, after the first row and the 1000 moved ones; moved
        // down, after the unselected rows that were above it, 1000 fewer than all.
        const std::vector<PlaylistRow*> after = ContainerRows(player.Container());
        const std::size_t targetNow = nearTop ? targetAt + 999 : targetAt - 1000;
        if (after.size() != rows.size() || after[targetNow] != rows[targetAt]) state.SkipWithError("the rows did not move");
        state.ResumeTiming();
    }
}
BENCHMARK(MoveQuarterOfFullList)->ArgName("nearEnd")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// What the benchmarks above include besides the window's work: a message posted to the window and
// the wait until the user-interface thread is idle again.
void PostAndWaitAlone(benchmark::State& state) {
    Player player;
    player.host.Post(WM_COMMAND, MPFROMSHORT(CMD_PLAYLIST));
    player.host.RunUntilIdle();
    for (auto _ : state) {
        WinPostMsg(player.Window().PlaylistClient, WM_NULL, nullptr, nullptr);
        player.host.RunUntilIdle();
    }
}
BENCHMARK(PostAndWaitAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
