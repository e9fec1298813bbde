// The rules that turn the media controls' requests into the main window's commands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "desktop/media_requests.h"
#include "host/resource_ids.h"

namespace {

// Fields not set here keep their defaults; the tests below count on loop and shuffle being off.
// Step 10 leaves room in both directions.
MediaSnapshot Snapshot(PlaybackStatus status, bool canPlay = true) {
    MediaSnapshot now;
    now.Status = status;
    now.CanPlay = canPlay;
    now.VolumeStep = 10;
    return now;
}

// The main window's commands act relative to its current state, so a request that is already
// fulfilled must give an empty list. With CanPlay false, even play from the stopped state gives
// none.
TEST(MediaRequests, PlayPauseAndStopActOnlyWhereTheyChangeSomething) {
    const MediaSnapshot playing = Snapshot(PlaybackStatus::Playing);
    const MediaSnapshot paused = Snapshot(PlaybackStatus::Paused);
    const MediaSnapshot stopped = Snapshot(PlaybackStatus::Stopped);
    const MediaSnapshot empty = Snapshot(PlaybackStatus::Stopped, false);

    EXPECT_EQ(CommandsToPlay(playing), Commands{});
    EXPECT_EQ(CommandsToPlay(paused), Commands{CMD_PLAY});
    EXPECT_EQ(CommandsToPlay(stopped), Commands{CMD_PLAY});
    EXPECT_EQ(CommandsToPlay(empty), Commands{});
    EXPECT_EQ(CommandsToPause(playing), Commands{CMD_PAUSE});
    EXPECT_EQ(CommandsToPause(paused), Commands{}) << "a second pause would resume";
    EXPECT_EQ(CommandsToStop(paused), Commands{CMD_STOP});
    EXPECT_EQ(CommandsToStop(stopped), Commands{}) << "stop while stopped would rewind the list";
}

// One command flips the loop switch, so "Track" and "Playlist" both just mean on, and it is sent
// only if the switch stands the other way. An unknown name, also one in the wrong case, gives
// nullopt and not the empty list, which means nothing to do.
TEST(MediaRequests, LoopAndShuffleToggleOnlyWhenTheSwitchDiffers) {
    MediaSnapshot now = Snapshot(PlaybackStatus::Playing);
    EXPECT_EQ(CommandsToSetLoop(now, "Track"), Commands{CMD_LOOP});
    EXPECT_EQ(CommandsToSetLoop(now, "Playlist"), Commands{CMD_LOOP});
    EXPECT_EQ(CommandsToSetLoop(now, "None"), Commands{});
    EXPECT_EQ(CommandsToSetLoop(now, "track"), std::nullopt);
    EXPECT_EQ(LoopStatusName(now), "None");
    now.Loop = true;
    EXPECT_EQ(CommandsToSetLoop(now, "None"), Commands{CMD_LOOP});
    EXPECT_EQ(CommandsToSetLoop(now, "Track"), Commands{});
    EXPECT_EQ(LoopStatusName(now), "Track");
    // Loop is still on here; only the source of the song changes the reported name.
    now.FromPlaylist = true;
    EXPECT_EQ(LoopStatusName(now), "Playlist");

    EXPECT_EQ(CommandsToSetShuffle(now, true), Commands{CMD_RANDOM});
    now.Shuffle = true;
    EXPECT_EQ(CommandsToSetShuffle(now, true), Commands{});
}

TEST(MediaRequests, VolumeMovesStepByStepToTheNearestStep) {
    const MediaSnapshot now = Snapshot(PlaybackStatus::Playing);  // step 10 of 0..19
    struct Case {
        double volume;
        Commands expected;
    };
    // The wanted step is the volume times 19, rounded and held within 0..19. 0.5 gives 9.5, which
    // rounds to the current 10, so nothing is sent; 12.0 / 19 gives 12, two steps up; 7.5 and
    // infinity both end at 19, nine steps up.
    for (const Case& c : {Case{10.0 / 19, {}}, Case{0.5, {}}, Case{12.0 / 19, {CMD_VOLUME_UP, CMD_VOLUME_UP}},
                          Case{1.0, Commands(9, CMD_VOLUME_UP)}, Case{7.5, Commands(9, CMD_VOLUME_UP)},
                          Case{0.0, Commands(10, CMD_VOLUME_DOWN)}, Case{-3.0, Commands(10, CMD_VOLUME_DOWN)},
                          Case{std::numeric_limits<double>::infinity(), Commands(9, CMD_VOLUME_UP)}}) {
        EXPECT_EQ(CommandsToSetVolume(now, c.volume), c.expected) << c.volume;
    }
    // NaN has no nearest step, so it is refused instead of being clamped like infinity.
    EXPECT_EQ(CommandsToSetVolume(now, std::nan("")), std::nullopt);
    EXPECT_DOUBLE_EQ(VolumeOf(now), 10.0 / 19);
}

TEST(MediaRequests, FileUrisDecodeToLocalPathsAndOthersAreRefused) {
    struct Case {
        const char* uri;
        std::optional<std::string> path;
    };
    // Accepted are an empty host or localhost, the scheme in either case and hex digits in either
    // case; a fragment after "#" is dropped. Refused are incomplete or non-hex escapes, and %00,
    // which would end the path early in C strings. The literal is split before "ber" because "b"
    // and "e" would otherwise count as further digits of the \x escape.
    for (const Case& c : {Case{"file:///music/a.mp3", "/music/a.mp3"},
                          Case{"FILE:///music/a.mp3", "/music/a.mp3"},
                          Case{"file://localhost/music/a%20b.mp3", "/music/a b.mp3"},
                          Case{"file:///m/%C3%9Cber%2fall.mp3", "/m/\xC3\x9C" "ber/all.mp3"},
                          Case{"file:///m/song.mp3#part", "/m/song.mp3"},
                          Case{"file://otherhost/m/a.mp3", std::nullopt},
                          Case{"http://example.org/a.mp3", std::nullopt},
                          Case{"file:relative.mp3", std::nullopt},
                          Case{"file://", std::nullopt},
                          Case{"", std::nullopt},
                          Case{"file:///m/a%2.mp3", std::nullopt},
                          Case{"file:///m/a%zz.mp3", std::nullopt},
                          Case{"file:///m/a%", std::nullopt},
                          Case{"file:///m/a%00.mp3", std::nullopt}}) {
        EXPECT_EQ(LocalPathOfUri(c.uri), c.path) << c.uri;
    }
}

TEST(MediaRequests, FileUrisOfPathsRoundTrip) {
    // The second path holds the characters that carry meaning in a URI: a bare "#" would cut the
    // path off, and a bare "%d?" would be read as a broken escape.
    for (const std::string path : {"/music/a.mp3", "/m/a b#c%d?.mp3", "/m/\xC3\x9C" "ber.mp3"}) {
        const std::string uri = FileUriOf(path);
        EXPECT_EQ(LocalPathOfUri(uri), path) << uri;
    }
    EXPECT_EQ(FileUriOf("/m/a b.mp3"), "file:///m/a%20b.mp3");
}

}  // namespace
