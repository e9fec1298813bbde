// The host's pure parts: the argument block and its store, the hand-over message, the checks on
// orders, the volume curve and mono mix, the priority mapping.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <thread>

#include "audio/mix.h"
#include "audio/orders.h"
#include "audio/priority.h"
#include "audio/reports.h"
#include "host/argument_store.h"
#include "host/console_answer.h"
#include "host/reports.h"
#include "instance/handover_message.h"
#include "instance/runtime_dir.h"

namespace engine::test {
namespace {

using host::ArgumentStore;

// Reads a block the way the front end does: advancing ArgVector over every argument.
std::vector<std::string> Consume(ArgumentBlock* block) {
    std::vector<std::string> seen;
    // ArgCount stays as it was. The moved ArgVector is the sole trace from which the store can
    // tell this reading from a mere peek.
    for (std::int32_t i = 0; i < block->ArgCount; ++i) {
        seen.emplace_back(*block->ArgVector);
        ++block->ArgVector;
    }
    return seen;
}

// What a reading finds depends on whether the one before it advanced ArgVector, so the test peeks
// first, then consumes, then reads once more. Every successful Acquire needs its Release before
// the next one.
TEST(ArgumentStore, ReadingsSeeTheWholeBlockUntilOneConsumesIt) {
    ArgumentStore store({"/opt/zephtun/zephtun", "-log", "a.mp3"});
    ArgumentBlock* block = nullptr;
    // The program-directory peek does not advance; the first reading then still sees everything.
    ASSERT_EQ(store.Acquire(&block), 0);
    EXPECT_STREQ(block->ArgVector[0], "/opt/zephtun/zephtun");
    ASSERT_EQ(store.Release(), 0);
    ASSERT_EQ(store.Acquire(&block), 0);
    EXPECT_EQ(Consume(block), (std::vector<std::string>{"/opt/zephtun/zephtun", "-log", "a.mp3"}));
    ASSERT_EQ(store.Release(), 0);
    // Consumed: a later reading without a hand-over finds the program alone.
    ASSERT_EQ(store.Acquire(&block), 0);
    EXPECT_EQ(Consume(block), (std::vector<std::string>{"/opt/zephtun/zephtun"}));
    ASSERT_EQ(store.Release(), 0);
}

TEST(ArgumentStore, HandOversWaitInLineOneReadingEach) {
    ArgumentStore store({"/p/zephtun", "first.mp3"});
    // Both hand-overs arrive before the first reading. They must neither replace the start
    // arguments nor merge with each other.
    store.HandOver({"-next"});
    store.HandOver({"/music/b.mp3", "-play"});
    ArgumentBlock* block = nullptr;
    // A hand-over carries no program name. The store puts the one from its own start arguments in
    // front, so {"-next"} is read as {"/p/zephtun", "-next"}.
    const std::vector<std::vector<std::string>> expected = {
        {"/p/zephtun", "first.mp3"}, {"/p/zephtun", "-next"}, {"/p/zephtun", "/music/b.mp3", "-play"}};
    for (const auto& arguments : expected) {
        ASSERT_EQ(store.Acquire(&block), 0);
        EXPECT_EQ(Consume(block), arguments);
        ASSERT_EQ(store.Release(), 0);
    }
    // After the line ran empty, the next hand-over is current at once.
    store.HandOver({"-stop"});
    ASSERT_EQ(store.Acquire(&block), 0);
    EXPECT_EQ(Consume(block), (std::vector<std::string>{"/p/zephtun", "-stop"}));
    ASSERT_EQ(store.Release(), 0);
}

TEST(ArgumentStore, RefusesWhatCannotBeHad) {
    ArgumentStore store({"/p/zephtun"});
    ArgumentBlock* block = nullptr;
    EXPECT_EQ(store.Acquire(nullptr), -1);
    EXPECT_EQ(store.Release(), -1);  // nothing acquired
    ASSERT_EQ(store.Acquire(&block), 0);
    // Starts as null, so the check after the refused Acquire shows that no block was given out.
    ArgumentBlock* second = nullptr;
    EXPECT_EQ(store.Acquire(&second), -1);  // being read already
    EXPECT_EQ(second, nullptr);
    // A hand-over during a reading does not disturb the block being read.
    store.HandOver({"x.mp3"});
    // The block still shows the program alone; x.mp3 appears with the next Acquire, after the
    // Release.
    EXPECT_EQ(Consume(block), (std::vector<std::string>{"/p/zephtun"}));
    EXPECT_EQ(store.Release(), 0);
    ASSERT_EQ(store.Acquire(&block), 0);
    EXPECT_EQ(Consume(block), (std::vector<std::string>{"/p/zephtun", "x.mp3"}));
    EXPECT_EQ(store.Release(), 0);
}

TEST(HandOverMessage, RoundTripsArgumentsAndMakesFilesAbsolute) {
    // Only song.mp3 and sub/dir.mp3 get the folder in front. An argument that begins with - or /,
    // and an empty one, pass unchanged.
    const std::vector<std::string> arguments =
        instance::AbsoluteArguments({"song.mp3", "-volume=50", "/play", "sub/dir.mp3", "/abs/x.mp3", ""}, "/home/u");
    EXPECT_EQ(arguments, (std::vector<std::string>{"/home/u/song.mp3", "-volume=50", "/play", "/home/u/sub/dir.mp3",
                                                   "/abs/x.mp3", ""}));
    EXPECT_EQ(instance::DecodeHandOver(instance::EncodeHandOver(arguments)), arguments);
    // No arguments at all still make a valid message. Decoding it gives an empty list, which
    // differs from the missing value that stands for a refusal.
    EXPECT_EQ(instance::DecodeHandOver(instance::EncodeHandOver({})), std::vector<std::string>{});
}

TEST(HandOverMessage, MalformedMessagesAreRefused) {
    // The edited cases each change one thing in this valid message, so a refusal can only come
    // from that change. It holds two arguments, a and bc, which is why a count of 3 at byte 8 is
    // wrong.
    const auto good = instance::EncodeHandOver({"a", "bc"});
    auto edited = [&](std::size_t at, std::uint8_t value) {
        auto copy = good;
        copy[at] = value;
        return copy;
    };
    auto cut = [&](std::size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + length); };
    auto longer = good;
    longer.push_back(0);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},                     // nothing
        cut(10),                // header cut short
        cut(good.size() - 1),   // payload cut short
        longer,                 // trailing byte
        edited(0, 'X'),         // magic
        edited(4, 2),           // version
        edited(8, 3),           // count does not match the NULs
        edited(15, 0x10),       // payload length far beyond the bytes
        edited(good.size() - 1, 'x'),  // last argument not ended
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(instance::DecodeHandOver(cases[i])) << "case " << i;
    }
}

TEST(Orders, PointersAndValuesAreChecked) {
    // The numbers need names because these orders take a pointer to the value. msgPlay takes the
    // text itself, and msgStop is accepted with null.
    const std::int32_t fifty = 50;
    const std::int32_t tooLoud = 101;
    const std::int32_t two = 2;
    const std::int32_t scrolling = 1064;
    const std::int32_t badPriority = 500;
    const std::int32_t automatic = 255;
    const std::int32_t zero = 0;
    const std::uintptr_t window = 0x1234;
    struct Case {
        std::int32_t code;
        const void* param;
        bool accepted;
    };
    // The same value can pass for one order and fail for another: 2 is refused for msgMono but
    // accepted for msgDevice, and 0 is refused for msgBuffers but accepted for msgDownsample. 255
    // passes for both msgPriority and msgBuffers.
    const Case cases[] = {
        {msgPlay, "/music/a.mp3", true}, {msgPlay, nullptr, false}, {msgPlay, "", false},
        {msgStop, nullptr, true},        {msgVolume, &fifty, true}, {msgVolume, &tooLoud, false},
        {msgVolume, nullptr, false},     {msgMono, &two, false},    {msgDownsample, &zero, true},
        {msgPriority, &scrolling, true}, {msgPriority, &badPriority, false},
        {msgPriority, &automatic, true}, {msgBuffers, &zero, false}, {msgBuffers, &automatic, true},
        {msgWindow, &window, true},      {msgWindow, nullptr, false}, {9, nullptr, false},
        {-1, nullptr, false},                   {msgDevice, &two, true},
    };
    for (const Case& c : cases) {
        // A reading must hold either an order or a rejection. Checking both members catches a
        // reading that has both or neither.
        const audio::OrderReading reading = audio::ReadOrder(c.code, c.param);
        EXPECT_EQ(reading.order.has_value(), c.accepted) << "order " << c.code;
        EXPECT_EQ(reading.rejection == nullptr, c.accepted) << "order " << c.code;
    }
    // The code decides which member carries the parameter: file for msgPlay, window for msgWindow,
    // value for msgVolume.
    EXPECT_EQ(audio::ReadOrder(msgPlay, "/music/a.mp3").order->file, "/music/a.mp3");
    EXPECT_EQ(audio::ReadOrder(msgWindow, &window).order->window, window);
    EXPECT_EQ(audio::ReadOrder(msgVolume, &fifty).order->value, 50);
}

TEST(Mix, VolumeCurveAndMonoMix) {
    // Percentages outside 0 to 100 are clamped: 250 gets the gain of 100, and -3 that of 0.
    EXPECT_EQ(audio::VolumeGain(0), 0);
    EXPECT_EQ(audio::VolumeGain(100), audio::kUnityGain);
    EXPECT_EQ(audio::VolumeGain(250), audio::kUnityGain);
    EXPECT_EQ(audio::VolumeGain(-3), 0);
    // Half the volume is well below half the amplitude (about -18 dB), and every step counts.
    EXPECT_NEAR(audio::VolumeGain(50), audio::kUnityGain / 8, 1);
    for (int percent = 10; percent <= 100; percent += 5) {
        EXPECT_GT(audio::VolumeGain(percent), audio::VolumeGain(percent - 5)) << percent;
    }
    std::vector<std::int16_t> samples = {1000, -1000, 32767, 32767, -32768, -32768, 300, 100};
    // Mono gives both samples of a frame their average: (1000 - 1000) / 2 = 0 and (300 + 100) / 2
    // = 200. The frames at 32767 and -32768 would wrap around if the sum were kept in 16 bits.
    audio::MixSamples(samples, true, audio::kUnityGain);
    EXPECT_EQ(samples, (std::vector<std::int16_t>{0, 0, 32767, 32767, -32768, -32768, 200, 200}));
    // Works on the result of the mono mix. Half of 32767 is cut to 16383, while -32768 halves
    // exactly to -16384.
    audio::MixSamples(samples, false, audio::kUnityGain / 2);
    EXPECT_EQ(samples, (std::vector<std::int16_t>{0, 0, 16383, 16383, -16384, -16384, 100, 100}));
}

TEST(Priority, ValuesMapToNiceness) {
    struct Case {
        int value;
        int niceness;
    };
    // 255 gives the second argument, here 3. The neighbours pin the edges of the ranges: 31 gives
    // 11 but 32 gives 0, and 63 gives -4 but 64 gives -5. 1000 is back at 19.
    const Case cases[] = {{255, 3}, {0, 19}, {31, 11}, {32, 0}, {63, -4}, {64, -5}, {127, -20}, {1064, -3}, {1000, 19}};
    for (const Case& c : cases) {
        EXPECT_EQ(audio::NicenessForPriority(c.value, 3), c.niceness) << c.value;
    }
    // A thread may always become nicer.
    int reached = 0;
    // On Linux niceness belongs to the thread, and without privileges it cannot be lowered again,
    // so a thread of its own keeps the test thread as it was. The join before the check makes
    // reading reached safe from a race.
    std::thread([&] { reached = audio::ApplyThreadNiceness(15); }).join();
    EXPECT_EQ(reached, 15);
}

TEST(Reports, ReportsMadeBeforeTheWindowIsKnownFollowOnceItIs) {
    std::vector<std::string> posted;
    // The first callback records each report as window:message:mp1, so "77:4133:0" is GUIM_ARGS
    // with 0 for window 77. The second takes a text and drops it.
    audio::Reports reports(
        [&](std::uintptr_t window, std::uint32_t message, std::intptr_t mp1) {
            posted.push_back(std::to_string(window) + ":" + std::to_string(message) + ":" + std::to_string(mp1));
        },
        [](const std::string&) {});
    // No window is known yet, so these two must be kept, in order, instead of being posted or
    // lost.
    reports.Post(GUIM_ARGS, 0);
    reports.Post(GUIM_STOP, 0);
    EXPECT_TRUE(posted.empty());
    reports.SetWindow(77);
    // The list is compared only after this report, so the test pins the order, kept reports first,
    // and not the moment at which they are delivered.
    reports.Post(GUIM_TIME, 5);
    EXPECT_EQ(posted, (std::vector<std::string>{"77:4133:0", "77:4129:0", "77:4131:5"}));
}

TEST(RuntimeDirectory, TheSessionFolderOnlyWhenItIsTheUsersOwn) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the text getenv returns may change or go away when setenv replaces
    // the variable.
    const std::string restore = saved != nullptr ? saved : "";
    const std::string fallback = "/tmp/zephtun-" + std::to_string(geteuid());
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char pattern[] = "/tmp/runtime-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string base = pattern;
    struct Case {
        const char* name;
        mode_t mode;
        bool otherOwner;  // only when running as root
        bool used;
    };
    // Write permission for the group or for others rules a folder out, even with the sticky bit as
    // in 01777; read permission as in 0755 does not. A mode of 0 means that the folder is not made
    // at all.
    const Case cases[] = {{"private", 0700, false, true},       {"readable", 0755, false, true},
                          {"group-writable", 0770, false, false}, {"everyone-writable", 01777, false, false},
                          {"foreign", 0700, true, false},         {"missing", 0, false, false}};
    for (const Case& c : cases) {
        // Giving a folder to another user takes root, so the case is skipped for others.
        if (c.otherOwner && geteuid() != 0) {
            continue;
        }
        const std::string folder = base + "/" + c.name;
        if (c.mode != 0) {
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
            // chmod sets the mode exactly, whereas mkdir applies the umask: under 022 a wanted
            // 0770 would become 0750, and the folder would no longer be writable by the group.
            ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
            if (c.otherOwner) {
                ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
            }
        }
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        std::string problem;
        EXPECT_EQ(instance::RuntimeDirectory(problem), c.used ? folder : fallback) << c.name << ": " << problem;
        // Each folder goes before the next case so that base is empty for its own rmdir. For the
        // missing case the call just fails.
        rmdir(folder.c_str());
    }
    rmdir(base.c_str());

    // Without the variable the fallback must be returned and must also exist. lstat does not
    // follow a symbolic link, so a link to a folder would not pass as one.
    unsetenv("XDG_RUNTIME_DIR");
    std::string problem;
    const auto folder = instance::RuntimeDirectory(problem);
    ASSERT_TRUE(folder) << problem;
    EXPECT_EQ(*folder, fallback);
    struct stat info {};
    ASSERT_EQ(lstat(folder->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    if (!restore.empty()) {
        setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
    }
}

TEST(ConsoleAnswer, HelpAndVersionOnlyAsTheFirstArgument) {
    const auto help = host::ConsoleAnswer({"zephtun", "--help"});
    ASSERT_TRUE(help);
    for (const char* keyword : {"-play", "-stop", "-pause", "-next", "-previous", "-close", "-min", "-auto-close",
                                "-volume", "-loop", "-repeat", "-random", "-autoplay", "-mono", "-scrollmode",
                                "-scrolltype", "-priority", "-buffers", "-log"}) {
        EXPECT_NE(help->find(keyword), std::string::npos) << keyword;
    }
    // ZEPHTUN_VERSION is a string literal that the compiler joins with its neighbours, so the
    // answer is compared whole, line end included.
    EXPECT_EQ(host::ConsoleAnswer({"zephtun", "--version"}), "zephtun " ZEPHTUN_VERSION "\n");
    // Behind a file name --help gets no answer, and neither does a start without arguments.
    EXPECT_FALSE(host::ConsoleAnswer({"zephtun", "a.mp3", "--help"}));
    EXPECT_FALSE(host::ConsoleAnswer({"zephtun"}));
}

}  // namespace
}  // namespace engine::test
