// The playlist window with a full list of 4000 songs on the test host: opening it from the
// played list until it is painted, refreshing its title (which walks every row), sorting it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "core/private_messages.h"
#include "host/resource_ids.h"
#include "playlist/playlist.h"
#include "playlist/playlist_window_state.h"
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
