// Reading the player's command line: at start-up and at every later start's hand-over.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "controls/toolbar.h"
#include "core/engine_link.h"
#include "song_files.h"
#include "test_host.h"

namespace {

using testhost::Order;
using testhost::TempFolder;
using testhost::TestHost;

// Runs a whole player in a test host. A test calls Start first and may call it again to start the
// player anew. The folder is declared before the host, so it is destroyed after it.
class Arguments : public ::testing::Test {
protected:
    // The orders a later start's arguments caused.
    std::vector<Order> HandOver(std::vector<std::string> arguments) {
        // Cleared first, so the result holds the orders of this hand-over and none from before.
        host->ClearOrders();
        host->HandOver(std::move(arguments));
        // The arguments are read by the front end's message loop, so the orders are complete only
        // once it is idle.
        EXPECT_TRUE(host->RunUntilIdle());
        return host->Orders();
    }

    bool Minimized() const {
        SWP frame;
        WinQueryWindowPos(host->Frame(), &frame);
        return (frame.fl & SWP_MINIMIZE) != 0;
    }

    void Start(std::vector<std::string> arguments = {}) {
        // A command line carries the program's path as argument 0, so it is put in front of the
        // given ones. Without arguments the list stays empty.
        if (!arguments.empty()) arguments.insert(arguments.begin(), testhost::PlayerPath());
        // Replaces a host left from an earlier Start, which is destroyed before the new one is
        // built.
        host.emplace(testhost::HostOptions{.arguments = arguments});
        ASSERT_TRUE(host->Start());
    }

    TempFolder folder;
    std::optional<TestHost> host;
};

// What keyword arguments can change: the commands they post to the main window, the settings
// and switches, the flags of the first start and the orders sent.
struct Observed {
    std::vector<USHORT> commands;
    bool debugLog = false, startMinimized = false, autoClose = false, loop = false, random = false;
    std::int32_t scrollMode = 0, scrollType = 0;
    bool autoplay = false, mono = false;
    std::int32_t volume = 0, priority = 0, buffers = 0;
    bool autoPriority = false, autoBuffers = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> orders;  // code and value

    // Compares all members, so a keyword that changes something it should not fails the test too.
    bool operator==(const Observed&) const = default;
};

// GoogleTest finds this overload by the argument's type and prints both sides of a failed
// comparison with it.
void PrintTo(const Observed& o, std::ostream* out) {
    *out << "commands {";
    for (const USHORT command : o.commands) *out << " " << command;
    *out << " } log " << o.debugLog << " min " << o.startMinimized << " auto-close " << o.autoClose << " loop "
         << o.loop << " random " << o.random << " scrollmode " << o.scrollMode << " scrolltype " << o.scrollType
         << " autoplay " << o.autoplay << " mono " << o.mono << " volume " << o.volume << " priority "
         << o.priority << (o.autoPriority ? " auto" : "") << " buffers " << o.buffers
         << (o.autoBuffers ? " auto" : "") << " orders {";
    for (const auto& [code, value] : o.orders) *out << " " << code << ":" << value;
    *out << " }";
}

// Records the commands that reach the main window.
class KeywordTable : public Arguments {
protected:
    // The front end is idle when the window is subclassed, so no command arrives before the
    // procedure to pass it on is known.
    void StartRecording() {
        Start();
        // Subclassing returns the procedure that was there before, which the recorder needs for
        // passing messages on.
        clientProc = WinSubclassWindow(host->Client(), RecordingClientProc);
        ASSERT_NE(clientProc.load(), nullptr);
    }

    // Gathers one snapshot from the recorded commands, the player's state, the settings and the
    // given orders. Called without orders it gives the state before a hand-over, from which the
    // expected result is built.
    Observed Observe(const std::vector<Order>& orders = {}) const {
        const PlayerState& state = host->State();
        const Settings& settings = host->Setting();
        Observed o;
        {
            // The window procedure adds commands under the same lock, so the copy cannot catch the
            // list half changed.
            std::lock_guard lock(recordLock);
            o.commands = commands;
        }
        o.debugLog = host->Item<std::atomic<bool>>(OrdDebugLog);
        o.startMinimized = state.StartMinimized;
        o.autoClose = state.AutoClose;
        o.loop = state.LoopSong;
        o.random = state.RandomOrder;
        o.scrollMode = settings.ScrollMode;
        o.scrollType = settings.ScrollType;
        o.autoplay = settings.Autoplay;
        o.mono = settings.Mono;
        o.volume = settings.Volume;
        o.priority = settings.Priority;
        o.buffers = settings.Buffers;
        o.autoPriority = settings.AutoPriority;
        o.autoBuffers = settings.AutoBuffers;
        // An order without a value counts as 0 here and looks the same as one that carries 0.
        for (const Order& order : orders) o.orders.emplace_back(order.code, order.value.value_or(0));
        return o;
    }

    static void ClearCommands() {
        std::lock_guard lock(recordLock);
        commands.clear();
    }

private:
    // Notes the command and then lets the real procedure handle it, so commands still take effect:
    // 208 is recorded and the loop switch changes as well.
    static MRESULT RecordingClientProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
        if (message == WM_COMMAND) {
            std::lock_guard lock(recordLock);
            commands.push_back(SHORT1FROMMP(mp1));
        }
        // The lock ended with the block above. Held during this call, it would block forever if
        // handling the command sent another WM_COMMAND to this window, as the mutex is not
        // recursive.
        return clientProc.load()(window, message, mp1, mp2);
    }

    // Static because a window procedure is a plain function without an object; the three members
    // are therefore shared by all tests of this class.
    static inline std::mutex recordLock;
    static inline std::atomic<PFNWP> clientProc = nullptr;
    static inline std::vector<USHORT> commands;
};

// Runs the cases one after another on the same player, each on the settings the earlier ones left.
// The expected result is a snapshot taken just before the hand-over with the case's change
// applied, so a null change demands that nothing at all differs.
TEST_F(KeywordTable, EveryKeywordOfALaterStartChangesWhatItNamesAndNothingElse) {
    struct Case {
        std::vector<std::string> arguments;
        // Sets a switch directly in the state, which posts no command, so the commands seen come
        // from the keyword alone.
        std::function<void(PlayerState&)> before;  // the state it meets; null: as left
        std::function<void(Observed&)> change;     // what it changes; null: nothing
    };
    // Builds the change for keywords that do nothing but post commands, in the order of the
    // arguments.
    const auto posts = [](std::vector<USHORT> commands) {
        return [commands](Observed& o) { o.commands = commands; };
    };
    const auto loopOn = [](PlayerState& state) { state.LoopSong = true; };
    const auto loopOff = [](PlayerState& state) { state.LoopSong = false; };
    const auto randomOn = [](PlayerState& state) { state.RandomOrder = true; };
    const auto randomOff = [](PlayerState& state) { state.RandomOrder = false; };
    // The switch changes by way of command 208, as if the button had been clicked. With -loop=on
    // that happens when the loop is off; when it is on already, nothing is posted.
    const auto togglesLoop = [](Observed& o) {
        o.commands = {208};
        o.loop = !o.loop;
    };
    const auto togglesRandom = [](Observed& o) {
        o.commands = {209};
        o.random = !o.random;
    };
    // Order matters in places: scroll mode and type are set to their last values before the
    // misspelt ones are tried, so those have something to disturb. The -min and -auto-close rows
    // expect no change because this is a later start.
    const Case cases[] = {
        {{"-log"}, nullptr, [](Observed& o) { o.debugLog = true; }},
        {{"/log"}, nullptr, [](Observed& o) { o.debugLog = true; }},
        {{"-play"}, nullptr, posts({200})},
        {{"/play"}, nullptr, posts({200})},
        {{"-stop"}, nullptr, posts({201})},
        {{"-pause"}, nullptr, posts({202})},
        {{"-previous"}, nullptr, posts({206})},
        {{"-next"}, nullptr, posts({205})},
        {{"-next", "-pause", "/stop"}, nullptr, posts({205, 202, 201})},
        {{"-min"}, nullptr, nullptr},
        {{"-auto-close"}, nullptr, nullptr},
        {{"-scrollmode=once"}, nullptr, [](Observed& o) { o.scrollMode = 1; }},
        {{"-scrollmode=continuous"}, nullptr, [](Observed& o) { o.scrollMode = 2; }},
        {{"-scrollmode=Once", "-scrollmode", "-scrollmode=on"}, nullptr, nullptr},
        {{"-scrolltype=tag"}, nullptr, [](Observed& o) { o.scrollType = 1; }},
        {{"-scrolltype=both"}, nullptr, [](Observed& o) { o.scrollType = 2; }},
        {{"-scrolltype=TAG", "-scrolltype"}, nullptr, nullptr},
        {{"-autoplay=off"}, nullptr, [](Observed& o) { o.autoplay = false; }},
        {{"-autoplay=OFF", "-autoplay", "-autoplay=no"}, nullptr, nullptr},
        {{"-mono=on"}, nullptr, [](Observed& o) { o.mono = true; }},
        {{"-mono=On", "-mono"}, nullptr, nullptr},
        {{"-loop"}, loopOff, togglesLoop},
        {{"-loop"}, loopOn, togglesLoop},
        {{"-repeat"}, loopOff, togglesLoop},
        {{"-loop=on"}, loopOff, togglesLoop},
        {{"-loop=on"}, loopOn, nullptr},
        {{"-repeat=off"}, loopOn, togglesLoop},
        {{"-loop=off"}, loopOff, nullptr},
        {{"-loop=yes", "-loop=ON"}, loopOff, nullptr},
        {{"-random"}, randomOff, togglesRandom},
        {{"/random"}, randomOn, togglesRandom},
        {{"-random=on"}, randomOff, togglesRandom},
        {{"-random=on"}, randomOn, nullptr},
        {{"-random=off"}, randomOn, togglesRandom},
        {{"-random=off"}, randomOff, nullptr},
        {{"-volume=50"}, nullptr,
         [](Observed& o) {
             // 50 percent is step 50 / 5 = 10, and the player is sent (10 + 1) * 5 = 55.
             o.volume = 10;
             o.orders = {{msgVolume, 55}};
         }},
        {{"-priority=auto"}, nullptr,
         [](Observed& o) {
             o.autoPriority = true;
             // 255 in the order stands for the automatic choice.
             o.orders = {{msgPriority, 255}};
         }},
        {{"-buffers=40"}, nullptr,
         [](Observed& o) {
             o.buffers = 40;
             // The number is stored, but the automatic choice is still on, so the order carries
             // 255 and not 40.
             o.orders = {{msgBuffers, 255}};
         }},
        // Names and values are compared in their own case; unknown names are ignored.
        {{"-Play", "-PLAY", "-Log", "-Loop", "-Volume=50", "-RANDOM", "-unknown", "-", "-=5"}, nullptr, nullptr},
    };
    StartRecording();
    for (const Case& c : cases) {
        std::string arguments;
        for (const std::string& argument : c.arguments) arguments += argument + " ";
        SCOPED_TRACE(arguments);
        if (c.before) c.before(host->State());
        // The -log cases switch the flag on and nothing in the keywords switches it off, so it is
        // reset for each case.
        host->Item<std::atomic<bool>>(OrdDebugLog) = false;
        // Must come before the snapshot, or the commands of the last case would be expected again.
        ClearCommands();
        Observed expected = Observe();
        if (c.change) c.change(expected);

        // The hand-over returns when the front end is idle, so posted commands have been handled
        // before the second snapshot.
        const std::vector<Order> orders = HandOver(c.arguments);
        EXPECT_EQ(Observe(orders), expected);
    }
    host->Item<std::atomic<bool>>(OrdDebugLog) = false;
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, FileNamesAreCompletedWithTheCurrentDirectoryOrTakenWhole) {
    song_files::WriteSong(folder.Path(), "song.mp3");
    song_files::WriteSong(folder.Path(), "sub/inner.mp3");
    song_files::WriteSong(folder.Path(), "play");  // a song named like a keyword
    const std::string absolute = song_files::WriteSong(folder.Path(), "whole.mp3").string();
    struct Case {
        std::string argument;
        std::string played;  // empty: nothing plays
    };
    // The /play row has to come first: once a song has been handed over, the keyword would have
    // something to play.
    const Case cases[] = {
        {"/play", ""},  // the keyword: nothing to play yet
        {"song.mp3", folder.Path() / "song.mp3"},
        {"sub/inner.mp3", folder.Path() / "sub/inner.mp3"},
        {"./sub/../song.mp3", folder.Path() / "./sub/../song.mp3"},
        {absolute, absolute},
        {"play", folder.Path() / "play"},
        {(folder.Path() / "play").string(), folder.Path() / "play"},
    };
    Start();
    for (const Case& c : cases) {
        std::vector<std::string> played;
        for (const Order& order : HandOver({c.argument})) {
            // Other orders may come along with a song, so only the play orders are compared, and
            // exactly one is expected for a file.
            if (order.code == msgPlay) played.push_back(order.file);
        }
        EXPECT_EQ(played, c.played.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.played})
            << c.argument;
        // Puts the player back to stopped by hand, so that each name meets a player that is not
        // playing.
        host->State().Playing = false;
        host->State().Stopped = true;
    }
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, PlayCountsOnlyInALaterStart) {
    const std::string song = song_files::WriteSong(folder.Path(), "song.mp3").string();
    // With autoplay off the song is loaded but not played, and -play on the first command line
    // must not change that.
    Start({"-autoplay=off", "-play", song});
    EXPECT_EQ(host->State().CurrentFile.View(), song);
    for (const Order& order : host->Orders()) EXPECT_NE(order.code, msgPlay);
    const std::vector<Order> orders = HandOver({"-play"});
    // The same keyword in a later start gives exactly one order, for the song loaded at the first.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].code, msgPlay);
    EXPECT_EQ(orders[0].file, song);
    EXPECT_EQ(host->Close(), 0u);
}

// The pixels of a toolbar button's picture, as on the screen.
std::vector<ULONG> ButtonPicture(TestHost& host, USHORT command) {
    const PlayerState& state = host.State();
    std::vector<ULONG> pixels;
    for (const ToolButton& button : state.ToolbarData->Items) {
        if (button.Kind != ItemKind::Button || button.Command != command) continue;
        for (LONG y = button.Y; y < button.Y + state.ToolbarData->ButtonHeight; ++y) {
            for (LONG x = button.X; x < button.X + state.ToolbarData->ButtonWidth; ++x) {
                pixels.push_back(host.Screen().WindowPixel(state.ToolbarWindow, x, y));
            }
        }
    }
    return pixels;
}

TEST_F(Arguments, TheLoopAndRandomButtonsShowTheSwitchesFromTheSettingsAndTheKeywords) {
    Start();
    const std::vector<ULONG> loopOff = ButtonPicture(*host, 208);
    const std::vector<ULONG> randomOff = ButtonPicture(*host, 209);
    // Two empty lists would compare equal further down, so make sure that the button was found.
    ASSERT_FALSE(loopOff.empty());
    // Written straight into the state, without the command that would change the pictures, so the
    // next start has to get them right from the saved settings.
    host->State().LoopSong = true;
    host->State().RandomOrder = true;
    EXPECT_EQ(host->Close(), 0u);  // the settings file keeps both

    Start();
    EXPECT_TRUE(host->State().LoopSong);
    EXPECT_TRUE(host->State().RandomOrder);
    const std::vector<ULONG> loopOn = ButtonPicture(*host, 208);
    const std::vector<ULONG> randomOn = ButtonPicture(*host, 209);
    EXPECT_NE(loopOn, loopOff);
    EXPECT_NE(randomOn, randomOff);
    EXPECT_EQ(host->Close(), 0u);

    // Both switches are on from the saved settings, so a bare -loop turns the loop off, as
    // -random=off does with the random order.
    Start({"-loop", "-random=off"});
    EXPECT_FALSE(host->State().LoopSong);
    EXPECT_FALSE(host->State().RandomOrder);
    EXPECT_EQ(ButtonPicture(*host, 208), loopOff);
    EXPECT_EQ(ButtonPicture(*host, 209), randomOff);
    // Both are off now, so each keyword switches its button on, and the pictures must follow while
    // the player runs.
    HandOver({"-loop=on", "-random"});
    EXPECT_EQ(ButtonPicture(*host, 208), loopOn);
    EXPECT_EQ(ButtonPicture(*host, 209), randomOn);
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, TheFirstReadingConsumesTheWholeCommandLine) {
    // Keywords before and after the file name must both take effect; the volume order, from the
    // last argument, comes last.
    Start({"-scrollmode=once", "song.mp3", "-volume=50"});
    EXPECT_EQ(host->Setting().ScrollMode, 1);
    EXPECT_EQ(host->Setting().Volume, 10);
    EXPECT_EQ(host->OrderCodes().back(), msgVolume);
    EXPECT_EQ(host->Orders().back().value, 55);
    // Start-up looked at argument 0 only; the first reading consumed everything.
    EXPECT_EQ(host->AcquireCalls(), 2);
    EXPECT_EQ(host->ReleaseCalls(), 2);
    // A later start brings only its own arguments.
    EXPECT_TRUE(HandOver({"-scrolltype=tag"}).empty());
    EXPECT_EQ(host->Setting().ScrollType, 1);
    EXPECT_EQ(host->Close(), 0u);
}

// Percent are divided by 5 into steps and the rest is dropped: -12 moves by two steps, from 17 to
// 15. A sign makes the number relative, and the result stays within 0 to 19. The rows build on
// each other, each starting from the step the one before left.
TEST_F(Arguments, VolumeIsSetOrMovedInFiveStepsAndSent) {
    Start();
    struct Case {
        const char* argument;
        int step;        // afterwards
        // The value is (step + 1) * 5, so step 17 sends 90 and step 19 sends 100, but step 0 sends
        // 0.
        int sent;        // -1: nothing sent
    };
    const Case cases[] = {
        {"-volume=+4", 19, 100},  // +4 percent is no step
        {"-volume=100", 19, 100}, // step 20 is clamped
        {"-volume=-10", 17, 90},
        {"-volume=-12", 15, 80},
        {"-volume=50", 10, 55},
        {"/volume=25", 5, 30},
        {"-volume", 5, -1},
        {"-volume=", 5, -1},
        {"-volume=-200", 0, 0},
        {"-volume=5", 1, 10},
        {"-volume=loud", 0, 0},  // no number counts as 0
    };
    for (const Case& c : cases) {
        const std::vector<Order> orders = HandOver({c.argument});
        EXPECT_EQ(host->Setting().Volume, c.step) << c.argument;
        // An argument without a number sends no order and leaves the step alone, unlike
        // -volume=loud, which counts as 0.
        if (c.sent < 0) {
            EXPECT_TRUE(orders.empty()) << c.argument;
        } else {
            ASSERT_EQ(orders.size(), 1u) << c.argument;
            EXPECT_EQ(orders[0].code, msgVolume);
            EXPECT_EQ(orders[0].value, c.sent) << c.argument;
        }
    }
    EXPECT_EQ(host->Close(), 0u);
}

// A number is stored even while the automatic choice is on, but the order then carries 255; with
// the choice off it carries the number. The rows build on each other: 64 and then +10 give 74.
// Priority stays within 0 to 127 and buffers within 8 to 92, so 3 becomes 8 and 200 becomes 92.
// The word auto switches the choice back on and keeps the stored number.
TEST_F(Arguments, PriorityAndBuffersKeepTheAutomaticChoice) {
    Start();
    struct Case {
        const char* argument;
        // No number in the table switches the automatic choice off, so the rows that need it off
        // do it here; it then stays off until auto.
        bool switchOff;  // switch this order's automatic choice off before the argument
        std::int32_t order;
        int priority, buffers, sent;
    };
    const Case cases[] = {
        {"-priority=64", false, msgPriority, 64, 4, 255},
        {"-priority=+10", true, msgPriority, 74, 4, 74},
        {"-priority=500", false, msgPriority, 127, 4, 127},
        {"-priority=-1000", false, msgPriority, 0, 4, 0},
        {"-priority=auto", false, msgPriority, 0, 4, 255},
        {"-buffers=3", false, msgBuffers, 0, 8, 255},
        {"-buffers=+50", true, msgBuffers, 0, 58, 58},
        {"-buffers=200", false, msgBuffers, 0, 92, 92},
        {"-buffers=auto", false, msgBuffers, 0, 92, 255},
    };
    for (const Case& c : cases) {
        // The conditional yields one of the two settings itself, not a copy, so the assignment
        // writes to the chosen one.
        if (c.switchOff) (c.order == msgPriority ? host->Setting().AutoPriority : host->Setting().AutoBuffers) = false;
        const std::vector<Order> orders = HandOver({c.argument});
        EXPECT_EQ(host->Setting().Priority, c.priority) << c.argument;
        EXPECT_EQ(host->Setting().Buffers, c.buffers) << c.argument;
        ASSERT_EQ(orders.size(), 1u) << c.argument;
        EXPECT_EQ(orders[0].code, c.order) << c.argument;
        EXPECT_EQ(orders[0].value, c.sent) << c.argument;
    }
    // A keyword with no value after it changes nothing and sends no order.
    EXPECT_TRUE(HandOver({"-priority", "-buffers="}).empty());
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, ChoicesChangeOnlyForTheirExactValues) {
    Start();
    Settings& settings = host->Setting();
    // Sets all four to values that the near misses below would visibly change: autoplay is off
    // when =yes comes, and mono is on when the wrongly cased =off ones come.
    EXPECT_TRUE(HandOver({"-scrollmode=off", "-scrolltype=filename", "-autoplay=off", "-mono=on"}).empty());
    EXPECT_EQ(settings.ScrollMode, 0);
    EXPECT_EQ(settings.ScrollType, 0);
    EXPECT_FALSE(settings.Autoplay);
    EXPECT_TRUE(settings.Mono);  // no order: the player learns it at its next start
    HandOver({"-scrollmode=Once", "-scrolltype=title", "-autoplay=yes", "-mono", "-Mono=off", "-MONO=off"});
    EXPECT_EQ(settings.ScrollMode, 0);
    EXPECT_EQ(settings.ScrollType, 0);
    EXPECT_FALSE(settings.Autoplay);
    EXPECT_TRUE(settings.Mono);
    // The exact values still work afterwards, and a slash serves as well as a dash.
    HandOver({"-scrollmode=continuous", "-scrolltype=both", "-autoplay=on", "/mono=off"});
    EXPECT_EQ(settings.ScrollMode, 2);
    EXPECT_EQ(settings.ScrollType, 2);
    EXPECT_TRUE(settings.Autoplay);
    EXPECT_FALSE(settings.Mono);
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, MinAndAutoCloseCountOnlyAtTheFirstStart) {
    Start({"-min", "-auto-close"});
    EXPECT_TRUE(host->State().StartMinimized);
    EXPECT_TRUE(host->State().AutoClose);
    EXPECT_TRUE(Minimized());
    EXPECT_EQ(host->Close(), 0u);

    // The second start is a fresh player without these arguments, so the flags begin as false and
    // a later start must leave them so.
    Start();
    HandOver({"-min", "-auto-close"});
    EXPECT_FALSE(host->State().StartMinimized);
    EXPECT_FALSE(host->State().AutoClose);
    EXPECT_FALSE(Minimized());
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, MinStartsMinimizedAndASongNamedWithItPlays) {
    const std::string song = song_files::WriteSong(folder.Path(), "song.mp3").string();
    // The song is given by its relative name, and the order must carry its full path.
    Start({"-min", "song.mp3"});
    EXPECT_TRUE(Minimized());
    ASSERT_FALSE(host->Orders().empty());
    EXPECT_EQ(host->Orders().back().code, msgPlay);
    EXPECT_EQ(host->Orders().back().file, song);
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, CloseCountsOnlyInALaterStartAndOnlyInItsOwnCase) {
    // On the first command line the keyword is ignored, or the player would end as soon as it
    // started.
    Start({"-close"});
    EXPECT_TRUE(host->Running());
    HandOver({"-Close", "-CLOSE", "/CLOSE"});
    EXPECT_TRUE(host->Running());
    // Goes to the host directly, because the fixture's HandOver expects the front end to become
    // idle and this argument ends it instead.
    host->HandOver({"/close"});
    EXPECT_EQ(host->WaitForExit(), 0u);
}

TEST_F(Arguments, AStartWithoutFileNamesBringsThePlayerForward) {
    Start();
    WinSetWindowPos(host->Frame(), NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    ASSERT_TRUE(Minimized());
    // An empty hand-over is enough to restore the minimized window.
    HandOver({});
    EXPECT_FALSE(Minimized());
    EXPECT_TRUE(WinIsWindowVisible(host->Frame()));
    EXPECT_EQ(host->Close(), 0u);
}

TEST_F(Arguments, AFailedReadingStillReleasesAndBringsThePlayerForward) {
    Start();
    WinSetWindowPos(host->Frame(), NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    host->SetAcquireFails(true);
    // Start-up has released already, so the check counts from here.
    const int released = host->ReleaseCalls();
    // Posts the request to read the arguments without handing any over, as the reading is going to
    // fail anyway.
    host->Post(GUIM_ARGS, MPFROMLONG(0));
    ASSERT_TRUE(host->RunUntilIdle());
    EXPECT_EQ(host->ReleaseCalls(), released + 1);
    EXPECT_FALSE(Minimized());
    EXPECT_EQ(host->Close(), 0u);
}

// A song handed over after the window began to close, but before the front end ended, starts
// nothing: the reading is held so that the close and the hand-over queue up in that order.
TEST_F(Arguments, ASongHandedOverWhileTheWindowClosesIsNotPlayed) {
    song_files::WriteSong(folder.Path(), "song.mp3");
    Start();
    host->ClearOrders();
    host->HoldNextReading();
    // This empty hand-over is the reading that gets held; while it is, the front end handles no
    // further message.
    host->HandOver({});
    ASSERT_TRUE(host->WaitUntilReadingHeld());
    // Queued before the song, so after the release the window closes first and the song's
    // arguments meet a closing player.
    host->Post(WM_CLOSE);
    host->HandOver({"song.mp3"});
    host->ReleaseHeldReading();
    // Waiting for the end comes first, so that an order sent late would be in the list when it is
    // checked.
    EXPECT_EQ(host->WaitForExit(), 0u);
    for (const Order& order : host->Orders()) EXPECT_NE(order.code, msgPlay) << order.file;
}

}  // namespace
