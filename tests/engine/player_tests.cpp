// The audio core on SDL's disk driver, without the window layer: reports arrive through a recorder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio_fixture.h"
#include "report_recorder.h"
#include "audio/player.h"
#include "host/reports.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using audio::Order;
using audio::Player;

// Each test gets a new player reporting to its own recorder, while the temporary folder and the
// three-second tone are made once for the suite. player_ is declared after recorder_, so it is
// destroyed first and cannot outlive the recorder whose reports it was given.
class PlayerCore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        tone_ = MakeToneMp3(folder_->path(), "tone", {3, 440, 44100});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        // SDL takes its audio driver and the disk driver's output file from the environment, so
        // both are set before the player is built and can open audio.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder_->path() / "out.raw").c_str(), 1);
        player_ = std::make_unique<Player>(recorder_.reports());
    }

    void Play(const std::filesystem::path& file) { player_->Submit({msgPlay, 0, file.string(), 0}); }
    void Send(EngineOrder code, std::int32_t value = 0) { player_->Submit({code, value, {}, 0}); }

    static inline TempFolder* folder_ = nullptr;
    static inline std::filesystem::path tone_;
    ReportRecorder recorder_;
    std::unique_ptr<Player> player_;
};

// Two orders must give two answers: the stop is reported per order, not only when a song really
// ends.
TEST_F(PlayerCore, StopIsAnsweredAlsoWhenNothingPlays) {
    Send(msgStop);
    Send(msgStop);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_STOP, 2));
    EXPECT_TRUE(recorder_.Values(GUIM_TIME).empty());
}

TEST_F(PlayerCore, UnplayableFilesStopWithALogLine) {
    const auto text = folder_->path() / "text.mp3";
    std::ofstream(text) << std::string(5000, 'x');
    const auto empty = folder_->path() / "empty.mp3";
    // The braces make a temporary that creates the empty file and closes it again; with
    // parentheses the line would declare a variable named empty.
    std::ofstream{empty};
    // Not regular files: a FIFO without a writer would block the open, a device never ends.
    const auto fifo = folder_->path() / "fifo.mp3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path cases[] = {folder_->path() / "missing.mp3", text, empty, folder_->path(), fifo,
                                           "/dev/zero"};
    std::size_t stops = 0;
    for (const auto& file : cases) {
        Play(file);
        // Stops and lines add up over the loop, so the third file needs three of each. The lines
        // are read as soon as the stop is seen, which requires the player to log the reason before
        // it reports the stop.
        ASSERT_TRUE(recorder_.WaitForCount(GUIM_STOP, ++stops)) << file;
        const auto lines = recorder_.Lines();
        ASSERT_EQ(lines.size(), stops) << file;
        EXPECT_NE(lines.back().find("Cannot play " + file.string()), std::string::npos) << lines.back();
        EXPECT_FALSE(player_->Status().playing);
    }
}

TEST_F(PlayerCore, DamagedFramesInsideASongAreSkipped) {
    const auto damaged = folder_->path() / "damaged.mp3";
    std::filesystem::copy_file(tone_, damaged, std::filesystem::copy_options::overwrite_existing);
    {
        std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(20000);
        // Overwrites bytes 20000 to 22999 in place with a repeatable pattern. As 7919 is odd, the
        // low byte of its multiples takes all 256 values before it repeats.
        for (int i = 0; i < 3000; ++i) {
            file.put(static_cast<char>((i * 7919) & 0xFF));
        }
    }
    Play(damaged);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_STOP, 1));
    EXPECT_TRUE(recorder_.Lines().empty());
    const auto times = recorder_.Values(GUIM_TIME);
    ASSERT_FALSE(times.empty());
    EXPECT_GE(times.back(), 2);
}

TEST_F(PlayerCore, PauseHoldsThePositionUntilResumed) {
    Play(tone_);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_TIME, 2));  // 0 and 1
    Send(msgPause);
    // The pause has to be in effect before the position is read, or the frames played in between
    // would look like a pause that leaks.
    ASSERT_TRUE(Eventually([&] { return player_->Status().paused; }));
    const auto held = player_->Status().positionFrames;
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(player_->Status().positionFrames, held);
    Send(msgPause);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_STOP, 1));
    // Each second appears once, so the pause neither repeated nor lost a report.
    EXPECT_EQ(recorder_.Values(GUIM_TIME), (std::vector<std::intptr_t>{0, 1, 2, 3}));
}

TEST_F(PlayerCore, PlayReplacesTheSongWithoutAStop) {
    Play(tone_);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_TIME, 2));
    Play(tone_);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_STOP, 1));
    EXPECT_EQ(recorder_.Values(GUIM_STOP).size(), 1u);
    // The leading 0 and 1 belong to the replaced song. The second order must therefore take effect
    // before the first song reaches second 2.
    EXPECT_EQ(recorder_.Values(GUIM_TIME), (std::vector<std::intptr_t>{0, 1, 0, 1, 2, 3}));
}

TEST_F(PlayerCore, HeldSeekButtonsMoveThePositionInSteps) {
    const auto longTone = MakeToneMp3(folder_->path(), "long", {20, 440, 44100});
    Play(longTone);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_TIME, 1));
    Send(msgForwardDown);
    ASSERT_TRUE(recorder_.WaitFor([](const std::vector<Report>& seen) {
        return !seen.empty() && seen.back().message == GUIM_TIME && seen.back().mp1 >= 8;
    }));
    Send(msgForwardUp);
    const auto forward = player_->Status().positionFrames;
    Send(msgBackwardDown);
    // Only the newest report is tested: the 0 from the start of the song is also at most 3 and
    // would end this wait at once if all reports counted.
    ASSERT_TRUE(recorder_.WaitFor([](const std::vector<Report>& seen) {
        return !seen.empty() && seen.back().message == GUIM_TIME && seen.back().mp1 <= 3;
    }));
    Send(msgBackwardUp);
    EXPECT_LT(player_->Status().positionFrames, forward);
    Send(msgStop);
    ASSERT_TRUE(recorder_.WaitForCount(GUIM_STOP, 1));
    // The whole way there and back took far less than the seconds it covered.
    const auto times = recorder_.Values(GUIM_TIME);
    EXPECT_GE(*std::max_element(times.begin(), times.end()), 8);
}

TEST_F(PlayerCore, DecoderHalvesOnly44And48Kilohertz) {
    struct Case {
        int rate;
        bool halfRate;
        int expectedRate;
    };
    const Case cases[] = {{44100, false, 44100}, {44100, true, 22050}, {48000, true, 24000}, {32000, true, 32000}};
    for (const Case& c : cases) {
        const auto file = MakeToneMp3(folder_->path(), "rate" + std::to_string(c.rate), {1, 440, c.rate});
        audio::Mp3Decoder decoder;
        ASSERT_EQ(decoder.Open(file.string(), c.halfRate), audio::DecodeError::None);
        EXPECT_EQ(decoder.Format().rate, c.expectedRate) << c.rate << " " << c.halfRate;
        std::vector<std::int16_t> buffer(8192);
        std::size_t frames = 0;
        for (;;) {
            const audio::ReadResult result = decoder.Read(buffer);
            // Frames are added before the status is looked at, so any that come with the final
            // result are counted too.
            frames += result.frames;
            if (result.status != audio::ReadResult::Status::Data) {
                EXPECT_EQ(result.status, audio::ReadResult::Status::End);
                break;
            }
        }
        // The length must stay one second at the reduced rate, so at 22050 about 21830 to 22270
        // frames pass. The tolerance is shorter than one MP3 frame of 1152 samples, about 0.026 s
        // at 44100.
        EXPECT_NEAR(static_cast<double>(frames) / c.expectedRate, 1.0, 0.01) << c.rate << " " << c.halfRate;
    }
}

}  // namespace
}  // namespace engine::test
