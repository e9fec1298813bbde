// The real player driven at its boundary: a copy of the zephtun executable loads the script front
// end, plays through SDL's disk driver, and the written audio and the recorded reports are checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio_fixture.h"
#include "host_process.h"
#include "instance/handover_message.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// The songs are encoded once for the whole suite, while folder_ is new for each test because gtest
// builds one fixture object per test. Log, audio file and socket therefore never carry over
// between tests. Within a test they are shared by the players it starts, so a second run replaces
// the audio of the first, which has to be loaded before.
class PlayerHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        material_ = new TempFolder();
        tone_ = MakeToneMp3(material_->path(), "tone", {3, 440, 44100});
        longTone_ = MakeToneMp3(material_->path(), "long", {12, 440, 44100});
        // Left 440 Hz, right 660 Hz: mono output mixes them into both channels.
        const auto wav = material_->path() / "split.wav";
        const auto mp3 = material_->path() / "split.mp3";
        // One synth with two sine parts gives each channel its own tone.
        ASSERT_EQ(std::system(("sox -q -n -r 44100 -c 2 -b 16 '" + wav.string() +
                               "' synth 3 sine 440 sine 660 vol 0.5").c_str()), 0);
        // -m s encodes plain stereo instead of joint stereo, which keeps the two tones apart for
        // measuring each channel.
        ASSERT_EQ(std::system(("lame --quiet -b 192 -m s '" + wav.string() + "' '" + mp3.string() + "'").c_str()), 0);
        split_ = mp3;
    }
    static void TearDownTestSuite() {
        delete material_;
        material_ = nullptr;
    }
    void SetUp() override {
        fs::create_directory(folder_.path() / "run");
        // Set explicitly so that the umask has no say: the player turns down a runtime folder that
        // others may write and would use the fallback under /tmp, where the tests do not look for
        // the socket.
        fs::permissions(folder_.path() / "run", fs::perms::owner_all);
    }

    fs::path Log() const { return folder_.path() / "log.txt"; }
    fs::path Audio() const { return folder_.path() / "out.raw"; }
    fs::path Socket() const { return folder_.path() / "run" / "zephtun.socket"; }
    std::map<std::string, std::string> Environment() const {
        // HostProcess unsets variables with an empty value, so the child sees neither display.
        // SDL's disk driver writes to the file that RawAudio::Load reads later, and the script
        // front end records into the file that ReadLines reads.
        return {{"PM_BACKEND", "headless"},
                {"DISPLAY", ""},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_AUDIODRIVER", "disk"},
                {"SDL_DISKAUDIOFILE", Audio().string()},
                {"XDG_RUNTIME_DIR", (folder_.path() / "run").string()},
                {"ZEPHTUN_SCRIPT_LOG", Log().string()}};
    }
    std::unique_ptr<HostProcess> Start(const std::vector<std::string>& arguments, const fs::path& program = {},
                                       const fs::path& working = {}) {
        // An empty path selects the default: the player copy in the script host folder, and this
        // test's own folder to work in. Dropping the returned pointer kills a player that still
        // runs.
        return std::make_unique<HostProcess>(program.empty() ? ScriptHostFolder() / "zephtun" : program, arguments,
                                             Environment(), working.empty() ? folder_.path() : working);
    }
    // Runs one script to its end and returns the recorded lines.
    std::vector<std::string> RunScript(const std::vector<std::string>& steps) {
        // Without this, lines from an earlier run in the same test could be taken for this run's
        // when the player fails before it writes a log.
        fs::remove(Log());
        auto host = Start(steps);
        EXPECT_EQ(host->Wait(), 0) << host->Output();
        return ReadLines(Log());
    }
    static std::vector<long> Times(const std::vector<std::string>& lines) {
        std::vector<long> times;
        for (const std::string& line : lines) {
            // "TIME 12" gives 12; other lines are skipped and the order is kept, so callers can
            // check whether the seconds rise.
            if (line.starts_with("TIME ")) {
                times.push_back(std::stol(line.substr(5)));
            }
        }
        return times;
    }

    // A pointer lets TearDownTestSuite remove the folder with the songs at a set moment, after the
    // last test of the suite.
    static inline TempFolder* material_ = nullptr;
    static inline fs::path tone_;
    static inline fs::path longTone_;
    static inline fs::path split_;
    TempFolder folder_;
};

// The report lines after READY, without the start-up device list.
std::vector<std::string> Reports(const std::vector<std::string>& lines) {
    std::vector<std::string> reports;
    bool ready = false;
    for (const std::string& line : lines) {
        // START, READY, DEVCOUNT 0, TIME 0, STOP, END come out as TIME 0, STOP. Lines that begin
        // with DEBUG do not match the prefix DEV and are kept.
        if (line == "READY") {
            ready = true;
        } else if (ready && !line.starts_with("DEV") && line != "END") {
            reports.push_back(line);
        }
    }
    return reports;
}

TEST_F(PlayerHost, PlaysAToneInRealTimeAndReportsTheSeconds) {
    const auto lines = RunScript({"play=" + tone_.string(), "until-stop"});
    const auto reports = Reports(lines);
    // The last second may be reported as the song ends; the stop follows.
    const std::vector<std::string> expected = {"TIME 0", "TIME 1", "TIME 2"};
    // An ASSERT, because the comparison below reads three elements from reports.begin() without
    // looking at the size.
    ASSERT_GE(reports.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reports.begin())) << ::testing::PrintToString(reports);
    EXPECT_EQ(reports.back(), "STOP");
    // Four lines without a TIME 3 before the stop, five with it.
    EXPECT_LE(reports.size(), 5u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DEVCOUNT 0"), lines.end());

    const RawAudio audio = RawAudio::Load(Audio(), 44100);
    EXPECT_NEAR(audio.AudibleSeconds(), 3.0, 0.15);
    EXPECT_NEAR(audio.Frequency(0), 440, 5);
    EXPECT_NEAR(audio.Frequency(1), 440, 5);
    // vol 0.5 halves the full scale: 32768 / 2 = 16384. The wide margin allows for what lossy
    // encoding does to single samples.
    EXPECT_NEAR(audio.Peak(0), 16384, 1500);
}

TEST_F(PlayerHost, PauseLeavesAGapAndTheSongStillPlaysWhole) {
    // pause is a toggle: the first one holds the song at second 1, the second lets it go on 1000
    // ms later.
    RunScript({"play=" + tone_.string(), "until-time=1", "pause", "wait=1000", "pause", "until-stop"});
    const RawAudio audio = RawAudio::Load(Audio(), 44100);
    EXPECT_NEAR(audio.AudibleSeconds(), 3.0, 0.15);
    const auto blocks = audio.AudibleBlocks();
    const auto first = std::find(blocks.begin(), blocks.end(), true);
    // base() of the reverse iterator points one past the last audible block, which suits the
    // half-open loop below. Bounded by first and last, the silence before and after the song is
    // not taken for the pause.
    const auto last = std::find(blocks.rbegin(), blocks.rend(), true).base();
    std::size_t longestGap = 0;
    std::size_t gap = 0;
    for (auto b = first; b != last; ++b) {
        // Counts the silent blocks in a row and falls back to 0 at an audible one. A second of
        // pause is a run of about 100 blocks.
        gap = *b ? 0 : gap + 1;
        longestGap = std::max(longestGap, gap);
    }
    EXPECT_NEAR(static_cast<double>(longestGap) / 100, 1.0, 0.25);
}

TEST_F(PlayerHost, VolumeFollowsTheCurve) {
    RunScript({"volume=0", "play=" + tone_.string(), "until-stop"});
    // 64 is also the noise floor of AudibleBlocks, so no left sample would count as audible here.
    EXPECT_LT(RawAudio::Load(Audio(), 44100).Peak(0), 64);
    RunScript({"volume=50", "play=" + tone_.string(), "until-stop"});
    // Volume 50 has one eighth of the full gain, so the peak falls from 16384 to 2048.
    EXPECT_NEAR(RawAudio::Load(Audio(), 44100).Peak(0), 16384 / 8, 300);
}

TEST_F(PlayerHost, MonoMixesBothChannels) {
    RunScript({"play=" + split_.string(), "until-stop"});
    const RawAudio stereo = RawAudio::Load(Audio(), 44100);
    // The run without mono proves that the song's channels differ. Otherwise the equal channels
    // below would say nothing about the mix.
    EXPECT_NEAR(stereo.Frequency(0), 440, 5);
    EXPECT_NEAR(stereo.Frequency(1), 660, 5);

    RunScript({"mono=1", "play=" + split_.string(), "until-stop"});
    const RawAudio mono = RawAudio::Load(Audio(), 44100);
    EXPECT_NEAR(mono.AudibleSeconds(), 3.0, 0.15);
    std::size_t different = 0;
    for (std::size_t i = 0; i + 1 < mono.samples.size(); i += 2) {
        // The comparison adds 0 or 1, so this counts the frames whose two samples differ. No
        // tolerance is needed, since mono output gives both channels the same value.
        different += mono.samples[i] != mono.samples[i + 1];
    }
    EXPECT_EQ(different, 0u);
}

TEST_F(PlayerHost, DownsamplePlaysAtHalfRate) {
    RunScript({"downsample=1", "play=" + tone_.string(), "until-stop"});
    // The raw file does not tell its rate, so the halved one must be given. Read at 44100, the
    // same samples would last 1.5 seconds and measure 880 Hz.
    const RawAudio audio = RawAudio::Load(Audio(), 22050);
    EXPECT_NEAR(audio.AudibleSeconds(), 3.0, 0.15);
    EXPECT_NEAR(audio.Frequency(0), 440, 5);
}

TEST_F(PlayerHost, HeldSeekButtonsSkipAndRepeat) {
    // Held forward from second 1 to second 8 of a 12-second song: only short snippets of the
    // seconds in between are heard.
    const auto forward = Reports(RunScript({"play=" + longTone_.string(), "until-time=1", "forward-down",
                                            "until-time=8", "forward-up", "until-stop"}));
    const auto forwardTimes = Times(forward);
    EXPECT_EQ(forward.back(), "STOP");
    // Skipping forward may leave seconds out but must never report an earlier one after a later
    // one.
    EXPECT_TRUE(std::is_sorted(forwardTimes.begin(), forwardTimes.end())) << ::testing::PrintToString(forward);
    // The last full second of a 12-second song begins at 11, so reaching it shows that normal play
    // went on to the end after the button was let go.
    EXPECT_GE(forwardTimes.back(), 11);
    // One second before the button, 12 - 8 = 4 after it and seven snippets of 0.1 second make 5.7
    // seconds.
    EXPECT_NEAR(RawAudio::Load(Audio(), 44100).AudibleSeconds(), 1 + 12 - 8 + 0.1 * 7, 0.8);

    // Held backward from second 2 back to the start: those seconds are heard again.
    const auto backward = Reports(RunScript({"play=" + tone_.string(), "until-time=2", "backward-down",
                                             "until-time-at-most=0", "backward-up", "until-stop"}));
    const auto backwardTimes = Times(backward);
    // Seconds that are out of order prove that the song went back.
    EXPECT_FALSE(std::is_sorted(backwardTimes.begin(), backwardTimes.end())) << ::testing::PrintToString(backward);
    EXPECT_GT(RawAudio::Load(Audio(), 44100).AudibleSeconds(), 3.6);  // more than the song
}

TEST_F(PlayerHost, WithoutAnAudioDeviceSongsStillPlayInRealTime) {
    struct Case {
        const char* driver;
        const char* line;  // the log line expected, none when the driver itself was asked for
    };
    const Case cases[] = {{"dummy", nullptr}, {"no-such-driver", "DEBUG No audio device can be opened; playing silently"}};
    for (const Case& c : cases) {
        // A changed copy of the environment goes straight to HostProcess, because Start uses
        // Environment() as it is.
        auto environment = Environment();
        environment["SDL_AUDIODRIVER"] = c.driver;
        fs::remove(Log());
        const auto started = std::chrono::steady_clock::now();
        HostProcess host(ScriptHostFolder() / "zephtun", {"play=" + tone_.string(), "until-stop"}, environment,
                         folder_.path());
        ASSERT_EQ(host.Wait(), 0) << host.Output();
        // There is no recording to measure in these cases, so the clock has to show real time: a
        // 3-second song cannot end after less than about 3 seconds. Starting the player only adds
        // to that.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900)) << c.driver;
        std::vector<std::string> expected = {"TIME 0", "TIME 1", "TIME 2", "TIME 3", "STOP"};
        if (c.line != nullptr) {
            // The line about the missing device must come before the first second is reported.
            expected.insert(expected.begin(), c.line);
        }
        EXPECT_EQ(Reports(ReadLines(Log())), expected) << c.driver;
    }
}

TEST_F(PlayerHost, UnplayableSongStopsWithALogLine) {
    // A frame sync begins with the byte 0xFF. A file of nothing but the letter t has none, so
    // there is nothing to decode.
    std::ofstream(folder_.path() / "text.mp3") << std::string(3000, 't');
    // The failed song gives a DEBUG line and a STOP, the lone stop gives another STOP, and the
    // empty name gives a DEBUG line: four reports. The final wait keeps the player running until
    // the last one is recorded.
    const auto reports = Reports(RunScript({"play=" + (folder_.path() / "text.mp3").string(), "until-stop", "stop",
                                            "until-stop", "play=", "wait=100"}));
    ASSERT_EQ(reports.size(), 4u) << ::testing::PrintToString(reports);
    // Only the beginning is compared; whatever follows the file name is left open.
    EXPECT_TRUE(reports[0].starts_with("DEBUG Cannot play " + (folder_.path() / "text.mp3").string()));
    EXPECT_EQ(reports[1], "STOP");
    EXPECT_EQ(reports[2], "STOP");  // stop with nothing playing is answered too
    EXPECT_EQ(reports[3], "DEBUG Order 0 ignored: no usable file name");
}

TEST_F(PlayerHost, EntryResultIsTheExitStatus) {
    // Uses Start and not RunScript, which would fail the test on an exit status other than 0.
    auto host = Start({"exit=7"});
    EXPECT_EQ(host->Wait(), 7);
    const auto lines = ReadLines(Log());
    ASSERT_FALSE(lines.empty());
    // Argument 0 is the player's absolute path.
    EXPECT_EQ(lines.front(), "START " + (ScriptHostFolder() / "zephtun").string() + " exit=7");
}

TEST_F(PlayerHost, ResourcesAreThereAsTheFrontEndLoadsThem) {
    // Each step is answered by one line, in the order of the steps: OK, or MISSING with the number
    // that was not found. The last range asks for bitmap 215, which is absent, and so shows that
    // the check can fail.
    const auto reports = Reports(RunScript({
        "has-menu=300:301,302,303,304,305,320,200,201,202,205,206,207,326,327",
        "has-menu=340:341,342",
        "checked=340:341",
        "has-menu=450:451,452,453,454,455,456,457,458,459,460,461,462,463,464,465,466,467,468,469,470",
        "has-accel=300",
        "has-accel=450",
        "has-bitmaps=200-214",
        "has-bitmaps=220-234",
        "has-bitmaps=600-613",
        "has-bitmaps=649-659",
        "has-bitmaps=669-679",
        "has-bitmaps=215-215",
    }));
    EXPECT_EQ(reports, (std::vector<std::string>{"MENU 300 OK", "MENU 340 OK", "CHECKED 340 OK", "MENU 450 OK",
                                                 "ACCEL 300 OK", "ACCEL 450 OK", "BITMAPS 200-214 OK",
                                                 "BITMAPS 220-234 OK", "BITMAPS 600-613 OK", "BITMAPS 649-659 OK",
                                                 "BITMAPS 669-679 OK", "BITMAPS 215-215 MISSING 215"}));
    // Item 342 starts without the check mark, and the icon ships beside the player.
    EXPECT_EQ(Reports(RunScript({"checked=340:342"})), std::vector<std::string>{"CHECKED 340 MISSING 342"});
    EXPECT_TRUE(fs::exists(ScriptHostFolder() / "zephtun_player-images" / "icon1.png"));
}

TEST_F(PlayerHost, HelpAndVersionAnswerWithoutTheFrontEnd) {
    auto help = Start({"--help"});
    // Output is read only after Wait, when the child has ended and its output file is complete.
    EXPECT_EQ(help->Wait(), 0);
    EXPECT_NE(help->Output().find("-auto-close"), std::string::npos);
    auto version = Start({"--version"});
    EXPECT_EQ(version->Wait(), 0);
    EXPECT_TRUE(version->Output().starts_with("zephtun ")) << version->Output();
    // The script front end writes the log as it starts, so a missing log shows that it never ran.
    EXPECT_FALSE(fs::exists(Log()));
}

TEST_F(PlayerHost, MissingLibraryOrEntryEndsWithAMessage) {
    // A player copy in a folder of its own, with libpmlayer.so beside it but no libzephtun.so, so
    // that the front end in the script host folder is not beside it.
    const fs::path alone = folder_.path() / "alone";
    fs::create_directory(alone);
    fs::copy_file(ScriptHostFolder() / "zephtun", alone / "zephtun");
    // canonical gives an absolute path with links resolved, so the new link also leads to the
    // library from this other folder.
    fs::create_symlink(fs::canonical(ScriptHostFolder() / "libpmlayer.so"), alone / "libpmlayer.so");
    auto missing = Start({}, alone / "zephtun");
    EXPECT_EQ(missing->Wait(), 1);
    EXPECT_NE(missing->Output().find("cannot find the user interface libzephtun.so"), std::string::npos)
        << missing->Output();

    // Put under the name the player looks for, libpmlayer.so is found and loaded but has no
    // _INITQELGUI. That leads to the second message instead of the first.
    fs::copy_file(fs::canonical(ScriptHostFolder() / "libpmlayer.so"), alone / "libzephtun.so");
    auto noEntry = Start({}, alone / "zephtun");
    EXPECT_EQ(noEntry->Wait(), 1);
    EXPECT_NE(noEntry->Output().find("has no entry _INITQELGUI"), std::string::npos) << noEntry->Output();
}

// A connection to the player's socket, open until destroyed.
class Caller {
public:
    // Only connects. Until Send is called the player holds an open connection on which nothing
    // arrives.
    explicit Caller(const fs::path& socketPath) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short of the array, so sun_path
        // always ends in a NUL.
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Caller() { close(fd_); }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    bool Connected() const { return connected_; }
    // With MSG_NOSIGNAL a connection that the player has closed makes this return false. Without
    // it, SIGPIPE could end the whole test program.
    bool Send(std::uint8_t byte) { return send(fd_, &byte, 1, MSG_NOSIGNAL) == 1; }

private:
    int fd_;
    bool connected_ = false;
};

// Sends raw bytes to the player's socket, as a process of the given user when one is named.
void SendRaw(const fs::path& socketPath, const std::vector<std::uint8_t>& bytes, uid_t asUser = getuid()) {
    // A child sends the bytes because the test process could not take back a setuid to another
    // user. The child leaves through _exit, so the destructors and exit handlers it shares with
    // the test do not run twice.
    const pid_t child = fork();
    if (child == 0) {
        if (asUser != getuid() && setuid(asUser) != 0) {
            _exit(2);
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(3);
        }
        // The player may close before reading (a foreign user): no SIGPIPE for that.
        [[maybe_unused]] const auto sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Tells the player that no more bytes will come, so a message cut short is seen as ended
        // and not waited for.
        shutdown(fd, SHUT_WR);
        char answer = 0;
        // Every outcome has its own status: 0 for an answer, 2 for a failed setuid, 3 for no
        // connection. A player that was never reached can thus not pass for one that refused.
        _exit(read(fd, &answer, 1) == 1 ? 0 : 4);  // 4: refused without an answer
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << "the player should refuse without answering";
}

TEST_F(PlayerHost, SecondStartHandsItsArgumentsToTheRunningPlayer) {
    // The script runs until two sets of arguments have been handed over, which keeps this player
    // there for the second and third start and then ends it.
    auto first = Start({"until-args=2"});
    ASSERT_TRUE(WaitForLine(Log(), "READY")) << first->Output();

    // Malformed messages and a foreign user are refused; the player goes on.
    SendRaw(Socket(), {'Z', 'T', 'U', 'N', 9, 9, 9});
    auto tooLong = instance::EncodeHandOver({"a.mp3"});
    // Byte 8 holds the number of arguments. It now says 2 while the payload holds one.
    tooLong[8] = 2;
    SendRaw(Socket(), tooLong);
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // Another user needs access to both folders and to the socket to connect at all. Only then
        // is it the player's own check of the caller that refuses, and not the file system.
        fs::permissions(folder_.path(), fs::perms::all);
        fs::permissions(folder_.path() / "run", fs::perms::all);
        fs::permissions(Socket(), fs::perms::all);
        SendRaw(Socket(), instance::EncodeHandOver({"/foreign.mp3"}), 65534);
        // A runtime folder others may write is not used: the later starts would look elsewhere.
        fs::permissions(folder_.path() / "run", fs::perms::owner_all);
    }

    const fs::path elsewhere = folder_.path() / "elsewhere";
    fs::create_directory(elsewhere);
    // Started in another folder: relative names must be completed with the folder of this start,
    // not with that of the running player.
    auto second = Start({"song.mp3", "-next", "/music/abs.mp3", "sub/x.mp3"}, {}, elsewhere);
    // Waiting here before the third start fixes the order of the two ARGS lines.
    EXPECT_EQ(second->Wait(), 0) << second->Output();
    auto third = Start({"-play"});
    EXPECT_EQ(third->Wait(), 0) << third->Output();
    EXPECT_EQ(first->Wait(), 0) << first->Output();

    const auto reports = Reports(ReadLines(Log()));
    const std::string program = (ScriptHostFolder() / "zephtun").string();
    std::vector<std::string> expected = {"DEBUG Hand-over refused: malformed message",
                                         "DEBUG Hand-over refused: malformed message"};
    if (asRoot) {
        // The foreign user's message was the third one sent, so its refusal comes after the two
        // malformed ones and before the first arguments.
        expected.push_back("DEBUG Hand-over refused: the caller is not this user");
    }
    expected.push_back("ARGS " + program + " " + (elsewhere / "song.mp3").string() + " -next /music/abs.mp3 " +
                       (elsewhere / "sub/x.mp3").string());
    expected.push_back("ARGS " + program + " -play");
    EXPECT_EQ(reports, expected);
    // The later starts never loaded a front end of their own.
    const auto lines = ReadLines(Log());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("START"); }),
              1);
}

TEST_F(PlayerHost, SilentAndSlowCallersDoNotStallAHandOver) {
    auto first = Start({"until-args=2"});
    ASSERT_TRUE(WaitForLine(Log(), "READY")) << first->Output();

    // Three callers that never send, and one that sends a byte of a message now and then.
    std::vector<std::unique_ptr<Caller>> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(std::make_unique<Caller>(Socket()));
        ASSERT_TRUE(silent.back()->Connected());
    }
    std::atomic<bool> done = false;
    // Only EXPECT may be used between here and the join. An ASSERT that returns early would
    // destroy a thread not yet joined, and that terminates the program.
    std::thread slow([&] {
        Caller caller(Socket());
        const auto message = instance::EncodeHandOver({"/slow.mp3"});
        for (std::size_t i = 0; i < message.size() && !done && caller.Send(message[i]); ++i) {
            // 15 waits of 100 ms put about 1.5 seconds between two bytes. Looking at done at every
            // tick lets the thread end soon after it is set.
            for (int tick = 0; tick < 15 && !done; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    });

    // Normal starts meanwhile hand over at once, every time; none becomes a second player.
    for (const char* song : {"/music/one.mp3", "/music/two.mp3"}) {
        auto later = Start({song});
        EXPECT_EQ(later->Wait(), 0) << later->Output();
    }
    EXPECT_EQ(first->Wait(), 0) << first->Output();
    // Must come before the join, which would otherwise wait for the rest of the slow message.
    done = true;
    slow.join();

    const auto lines = ReadLines(Log());
    const std::string program = (ScriptHostFolder() / "zephtun").string();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("START"); }),
              1);
    const auto reports = Reports(lines);
    std::vector<std::string> handed;
    // Only the ARGS lines are compared, because the idle and slow callers may lead to reports of
    // their own.
    std::copy_if(reports.begin(), reports.end(), std::back_inserter(handed),
                 [](const std::string& l) { return l.starts_with("ARGS"); });
    EXPECT_EQ(handed, (std::vector<std::string>{"ARGS " + program + " /music/one.mp3",
                                                "ARGS " + program + " /music/two.mp3"}));
}

TEST_F(PlayerHost, AHandOverThatFailsEndsTheStartWithAnError) {
    // A player holds the place (its lock) but takes nothing: the later start must not become a
    // second player.
    const int lock = open((folder_.path() / "run" / "zephtun.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    auto later = Start({"/music/one.mp3"});
    EXPECT_EQ(later->Wait(), 1) << later->Output();
    EXPECT_NE(later->Output().find("did not take the arguments"), std::string::npos) << later->Output();
    // No log means that the failed start did not load the front end, so it has not become a second
    // player.
    EXPECT_FALSE(fs::exists(Log()));
    close(lock);
}

TEST_F(PlayerHost, GarbageBehindAFrameHeaderNeitherHoldsAStopNorTheExit) {
    // The first frames of a song, then 30 MB without a single frame sync to resynchronise on.
    const fs::path garbage = folder_.path() / "garbage.mp3";
    {
        std::ifstream song(tone_, std::ios::binary);
        // At 128 kbit/s and 44100 Hz a frame takes about 144 * 128000 / 44100 = 417 bytes, so 2000
        // bytes hold roughly four.
        std::vector<char> head(2000);
        song.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Closed at the end of this block, so the whole file is written before the player opens
        // it.
        std::ofstream out(garbage, std::ios::binary);
        out.write(head.data(), song.gcount());
        const std::vector<char> zeros(30 << 20);
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    // Stopped while the decoder works on it, then played to its (early) end; the script ends
    // the player. The guard is far below what reading the whole file would take.
    fs::remove(Log());
    // Started without RunScript, whose Wait would allow 60 seconds and so let a slow stop or exit
    // pass.
    auto host = Start({"play=" + garbage.string(), "stop", "until-stop", "play=" + garbage.string(), "until-stop"});
    ASSERT_EQ(host->Wait(std::chrono::seconds(15)), 0) << host->Output();
    const auto reports = Reports(ReadLines(Log()));
    // One STOP answers the stop order, the other marks the end of the second playback.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "STOP"), 2) << ::testing::PrintToString(reports);
    EXPECT_NE(std::find(reports.begin(), reports.end(), "DEBUG Playback ends early: the file is damaged beyond repair"),
              reports.end())
        << ::testing::PrintToString(reports);
}

TEST_F(PlayerHost, ASignalAsksTheFrontEndToCloseAndHandOversAreRefusedFromThen) {
    // Only one hand-over will be accepted, so this script never reaches its end and the player
    // lives until the second signal.
    auto first = Start({"until-args=2"});
    ASSERT_TRUE(WaitForLine(Log(), "READY")) << first->Output();
    auto before = Start({"/music/before.mp3"});
    EXPECT_EQ(before->Wait(), 0) << before->Output();
    // Shows that hand-overs worked up to the signal, so the later refusal comes from the closing.
    ASSERT_TRUE(WaitForLine(Log(), "ARGS " + (ScriptHostFolder() / "zephtun").string() + " /music/before.mp3"));

    // The script front end records the close and runs on, as a front end still closing would.
    ASSERT_EQ(kill(first->Pid(), SIGTERM), 0);
    ASSERT_TRUE(WaitForLine(Log(), "CLOSE")) << first->Output();
    auto after = Start({"/music/after.mp3"});
    // A refused start ends with an error and does not take over as a player, although the first
    // one is closing.
    EXPECT_EQ(after->Wait(), 1) << after->Output();
    EXPECT_TRUE(WaitForLine(Log(), "DEBUG Hand-over refused: the player is closing"));

    // A second signal ends a player that does not close.
    ASSERT_EQ(kill(first->Pid(), SIGTERM), 0);
    // The form in which Wait reports a process that was ended by the signal itself.
    EXPECT_EQ(first->Wait(), 128 + SIGTERM);
}

}  // namespace
}  // namespace engine::test
