// The media controls' service on a private session bus, called by a real D-Bus client: the
// methods and writable properties post the main window its commands, the properties show the
// snapshot, and a published change comes back as PropertiesChanged.
#include <gtest/gtest.h>
#include <signal.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/private_messages.h"
#include "desktop/mpris_service.h"
#include "host/resource_ids.h"
#include "pm/win.h"

namespace {

// MPRIS clients find players by the org.mpris.MediaPlayer2 prefix; the calls below address the
// service by this full name.
constexpr const char* kName = "org.mpris.MediaPlayer2.zephtun";

// A session bus of the test's own: dbus-daemon started for it, its address exported.
class PrivateSessionBus {
public:
    // With --fork the started process ends once the daemon is in the background, so pclose returns
    // while the bus lives on. Each early return leaves pid_ at 0, which Running() reports and
    // SetUp turns into a failure.
    PrivateSessionBus() {
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (daemon == nullptr) return;
        char address[512] = {};
        char pid[32] = {};
        // The daemon prints the address line first and the pid line second; the reads must keep
        // that order.
        const bool read = fgets(address, sizeof address, daemon) != nullptr && fgets(pid, sizeof pid, daemon) != nullptr;
        pclose(daemon);
        if (!read) return;
        address_ = address;
        // Cuts the line end that fgets keeps. For a line of nothing but line ends the search gives
        // npos, and npos + 1 is 0, so everything is erased.
        address_.erase(address_.find_last_not_of('\n') + 1);
        pid_ = std::atoi(pid);
        // sd_bus_open_user takes the address from this variable, so it must be set before a
        // connection is opened.
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    // A copy would signal the same process a second time.
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
    ~PrivateSessionBus() {
        // The check matters: kill with pid 0 would signal the test's own process group.
        if (pid_ > 0) kill(pid_, SIGTERM);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    bool Running() const { return pid_ > 0; }

private:
    std::string address_;
    int pid_ = 0;
};

// One recorded message. Members that a message does not use stay 0 or empty, so that whole records
// can be compared with ==.
struct Received {
    ULONG message;
    USHORT command;
    std::string file;
    bool operator==(const Received&) const = default;
};
// Global because a window procedure gets no pointer to the fixture. SetUp clears it and
// Dispatched() empties it, so nothing leaks from one check or test into the next.
std::vector<Received> Log;

// Stands in for the main window: it records the three messages the service posts and carries none
// of them out. The rest, such as those of the window's creation, need the default handling.
MRESULT RecordingProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    if (message == WM_COMMAND) {
        Log.push_back({message, SHORT1FROMMP(mp1), {}});
        return nullptr;
    }
    if (message == MWM_RAISE) {
        Log.push_back({message, 0, {}});
        return nullptr;
    }
    if (message == MWM_OPENFILE) {
        // The message carries a heap string that now belongs to the receiver; the unique_ptr frees
        // it after the text is copied into the log.
        const std::unique_ptr<std::string> name(static_cast<std::string*>(PVOIDFROMMP(mp1)));
        Log.push_back({message, 0, *name});
        return nullptr;
    }
    return WinDefWindowProc(window, message, mp1, mp2);
}

Received Command(USHORT command) {
    return {WM_COMMAND, command, {}};
}

// Closing with a flush sends what is still queued before the reference is dropped.
struct BusFree {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
// Frees what the error holds, not the sd_bus_error itself, which is a local variable of the
// caller.
struct ErrorFree {
    void operator()(sd_bus_error* error) const { sd_bus_error_free(error); }
};
struct MessageFree {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using MessagePointer = std::unique_ptr<sd_bus_message, MessageFree>;

// Gives each test a bus, a recording window, a running service and a client connection. A test
// calls the service through the client and then reads with Dispatched() what reached the window.
class MprisBusTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus_.Running()) << "dbus-daemon could not be started";
        setenv("PM_BACKEND", "headless", 1);
        anchor_ = WinInitialize(0);
        // The window belongs to this thread's queue, so posted messages wait there until
        // Dispatched() fetches them.
        queue_ = WinCreateMsgQueue(anchor_, 0);
        WinRegisterClass(anchor_, "MprisTestWindow", RecordingProc, 0, 0);
        window_ = WinCreateWindow(HWND_DESKTOP, "MprisTestWindow", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 1, nullptr,
                                  nullptr);
        Log.clear();
        // The expected commands follow from these values: while playing, Play has nothing to do,
        // and from step 10 full volume is nine steps up and silence ten steps down.
        now_.Status = PlaybackStatus::Playing;
        now_.CanPlay = true;
        now_.VolumeStep = 10;
        now_.Path = "/music/a b.mp3";
        now_.TrackNumber = 1;
        now_.Title = "Morning Tide";
        now_.Artist = "Harbour Lights";
        now_.Album = "Shore";
        now_.LengthMicroseconds = 90'000'000;
        std::string problem;
        service_ = MprisService::Connect(window_, now_, problem);
        ASSERT_NE(service_, nullptr) << problem;
        // The client's calls block this thread until the reply comes, so the service has to answer
        // from a thread of its own.
        service_->StartThread();
        sd_bus* client = nullptr;
        ASSERT_GE(sd_bus_open_user(&client), 0);
        client_.reset(client);
    }

    // The service goes before the window because its thread posts to that window. The window
    // handle is checked since TearDown also runs when SetUp stopped early.
    void TearDown() override {
        client_.reset();
        service_.reset();
        if (window_ != NULLHANDLE) WinDestroyWindow(window_);
        WinDestroyMsgQueue(queue_);
        WinTerminate(anchor_);
    }

    // Calls a method of the player interface; the error's name, empty on success.
    std::string Call(const char* interface, const char* method, const char* types = "", const char* text = nullptr) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const std::unique_ptr<sd_bus_error, ErrorFree> freeError(&error);
        sd_bus_message* reply = nullptr;
        // The variable arguments are read by the signature in types, so the two must agree: with
        // the empty default no argument is read, and text is passed only where one was given.
        const int result = text ? sd_bus_call_method(client_.get(), kName, kMprisPath, interface, method, &error,
                                                     &reply, types, text)
                                : sd_bus_call_method(client_.get(), kName, kMprisPath, interface, method, &error,
                                                     &reply, types);
        // After a failed call reply is still null, which the unref accepts.
        sd_bus_message_unref(reply);
        return result < 0 ? std::string(error.name ? error.name : "failed") : std::string();
    }

    // Value travels as a variable argument and must have the C type the signature asks for: double
    // for "d", const char* for "s", int for "b".
    template <typename Value>
    std::string Set(const char* property, const char* type, Value value) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const std::unique_ptr<sd_bus_error, ErrorFree> freeError(&error);
        const int result =
            sd_bus_set_property(client_.get(), kName, kMprisPath, kPlayerInterface, property, &error, type, value);
        return result < 0 ? std::string(error.name ? error.name : "failed") : std::string();
    }

    // A failed read leaves text null and gives the empty string. On success the string belongs to
    // the caller and is released with free.
    std::string GetText(const char* interface, const char* property) {
        char* text = nullptr;
        sd_bus_get_property_string(client_.get(), kName, kMprisPath, interface, property, nullptr, &text);
        const std::string value = text ? text : "";
        free(text);
        return value;
    }

    // What the window received since the last call: the posted messages dispatched.
    std::vector<Received> Dispatched() {
        // Peeking does not wait, so the loop ends as soon as the queue is empty. A check straight
        // after a call therefore relies on the service posting its commands before it replies.
        QMSG message;
        while (WinPeekMsg(anchor_, &message, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(anchor_, &message);
        std::vector<Received> received;
        // The swap also leaves Log empty for the next call.
        received.swap(Log);
        return received;
    }

    // Declared first and so destroyed last: the daemon outlives the client and the service even if
    // TearDown did not release them.
    PrivateSessionBus bus_;
    HAB anchor_ = NULLHANDLE;
    HMQ queue_ = NULLHANDLE;
    HWND window_ = NULLHANDLE;
    MediaSnapshot now_;
    std::unique_ptr<MprisService> service_;
    std::unique_ptr<sd_bus, BusFree> client_;
};

TEST_F(MprisBusTest, MethodsPostTheCommandsOfTheButtons) {
    struct Case {
        const char* method;
        std::vector<Received> expected;
    };
    // No case affects the next one: the window only records, and no new snapshot is published, so
    // the service still sees a playing song when Stop follows Pause.
    for (const Case& c : {Case{"Pause", {Command(CMD_PAUSE)}}, Case{"Play", {}}, Case{"PlayPause", {Command(CMD_PLAY_OR_PAUSE)}},
                          Case{"Stop", {Command(CMD_STOP)}}, Case{"Next", {Command(CMD_NEXT)}},
                          Case{"Previous", {Command(CMD_PREVIOUS)}}}) {
        EXPECT_EQ(Call(kPlayerInterface, c.method), "") << c.method;
        EXPECT_EQ(Dispatched(), c.expected) << c.method;
    }
    EXPECT_EQ(Call(kRootInterface, "Raise"), "");
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ(Dispatched(), (std::vector<Received>{{MWM_RAISE, 0, {}}}));
    EXPECT_EQ(Call(kRootInterface, "Quit"), "");
    EXPECT_EQ(Dispatched(), std::vector<Received>{Command(CMD_EXIT)});
    // The player cannot seek: the calls are taken and change nothing.
    EXPECT_GE(sd_bus_call_method(client_.get(), kName, kMprisPath, kPlayerInterface, "Seek", nullptr, nullptr, "x",
                                 std::int64_t{5'000'000}),
              0);
    EXPECT_EQ(Dispatched(), std::vector<Received>{});
}

TEST_F(MprisBusTest, WritablePropertiesPostCommandsAndRefuseBadValues) {
    // Both volume requests count from step 10, since the first one's commands never change the
    // snapshot: 1.0 is step 19, nine up; -0.5 is held at step 0, ten down.
    EXPECT_EQ(Set("Volume", "d", 1.0), "");
    EXPECT_EQ(Dispatched(), std::vector<Received>(9, Command(CMD_VOLUME_UP)));
    EXPECT_EQ(Set("Volume", "d", -0.5), "");
    EXPECT_EQ(Dispatched(), std::vector<Received>(10, Command(CMD_VOLUME_DOWN)));
    // A refused value must post nothing either. A stray command from it would turn up in the next
    // Dispatched() and break that comparison.
    EXPECT_EQ(Set("Volume", "d", std::nan("")), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(Set("LoopStatus", "s", "Track"), "");
    EXPECT_EQ(Dispatched(), std::vector<Received>{Command(CMD_LOOP)});
    EXPECT_EQ(Set("LoopStatus", "s", "Forever"), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(Set("Shuffle", "b", 1), "");
    EXPECT_EQ(Dispatched(), std::vector<Received>{Command(CMD_RANDOM)});
    EXPECT_EQ(Dispatched(), std::vector<Received>{});
}

TEST_F(MprisBusTest, OpenUriTakesLocalFilesOnly) {
    // The space here and the non-ASCII letter in the file name make the URI use escapes, so the
    // path must survive encoding, the bus and decoding.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mpris test folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path song = folder / "\xC3\x9C" "ber all.mp3";
    // The temporary stream is closed at the end of this statement, so the file exists before its
    // URI is sent.
    std::ofstream(song) << "x";

    EXPECT_EQ(Call(kPlayerInterface, "OpenUri", "s", FileUriOf(song.string()).c_str()), "");
    EXPECT_EQ(Dispatched(), (std::vector<Received>{{MWM_OPENFILE, 0, song.string()}}));
    // Refused in turn: another scheme, a file that does not exist, a folder, a broken escape and
    // an empty text.
    for (const std::string& bad : {std::string("http://example.org/a.mp3"), std::string("file:///no/such/song.mp3"),
                                   FileUriOf(folder.string()), std::string("file:///m/a%zz.mp3"), std::string()}) {
        EXPECT_EQ(Call(kPlayerInterface, "OpenUri", "s", bad.c_str()), "org.freedesktop.DBus.Error.InvalidArgs") << bad;
    }
    EXPECT_EQ(Dispatched(), std::vector<Received>{});
    std::filesystem::remove_all(folder);
}

TEST_F(MprisBusTest, PropertiesShowTheSnapshot) {
    EXPECT_EQ(GetText(kRootInterface, "Identity"), "Zephtun");
    EXPECT_EQ(GetText(kRootInterface, "DesktopEntry"), "zephtun");
    EXPECT_EQ(GetText(kPlayerInterface, "PlaybackStatus"), "Playing");
    EXPECT_EQ(GetText(kPlayerInterface, "LoopStatus"), "None");

    sd_bus_message* raw = nullptr;
    ASSERT_GE(sd_bus_get_property(client_.get(), kName, kMprisPath, kPlayerInterface, "Metadata", nullptr, &raw, "a{sv}"), 0);
    const MessagePointer reply(raw);
    std::map<std::string, std::string> texts;
    std::int64_t length = 0;
    ASSERT_GE(sd_bus_message_enter_container(reply.get(), 'a', "{sv}"), 0);
    // Walks the dictionary entry by entry; entering returns 0 after the last one and ends the
    // loop.
    while (sd_bus_message_enter_container(reply.get(), 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(reply.get(), "s", &key);
        const std::string name = key;
        const char* contents = nullptr;
        // The entry's value is a variant, and its content type must be known before it can be
        // read. Texts, object paths and one-element text lists land in the map, the 64-bit number
        // in length.
        sd_bus_message_peek_type(reply.get(), nullptr, &contents);
        const std::string type = contents;
        const char* text = nullptr;
        if (type == "s" || type == "o") {
            sd_bus_message_read(reply.get(), "v", type.c_str(), &text);
            texts[name] = text;
        } else if (type == "as") {
            sd_bus_message_read(reply.get(), "v", "as", 1, &text);
            texts[name] = text;
        } else if (type == "x") {
            sd_bus_message_read(reply.get(), "v", "x", &length);
        } else {
            // The value must be consumed even if it is of no interest, because a container can be
            // left only once it is read to its end.
            sd_bus_message_skip(reply.get(), "v");
        }
        sd_bus_message_exit_container(reply.get());
    }
    EXPECT_EQ(texts["xesam:title"], "Morning Tide");
    EXPECT_EQ(texts["xesam:artist"], "Harbour Lights");
    EXPECT_EQ(texts["xesam:album"], "Shore");
    EXPECT_EQ(texts["xesam:url"], "file:///music/a%20b.mp3");
    // The last part of the track id is the snapshot's TrackNumber.
    EXPECT_EQ(texts["mpris:trackid"], "/org/zephtun/Track/1");
    EXPECT_EQ(length, 90'000'000);
}

// Collects the names of the changed properties into the vector behind userdata. The signal's last
// part, the list of invalidated names, is left unread; returning 0 lets other handlers see the
// message too.
int OnSignal(sd_bus_message* message, void* userdata, sd_bus_error*) {
    const char* interface = nullptr;
    sd_bus_message_read(message, "s", &interface);
    auto& changed = *static_cast<std::vector<std::string>*>(userdata);
    sd_bus_message_enter_container(message, 'a', "{sv}");
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* name = nullptr;
        sd_bus_message_read(message, "s", &name);
        changed.emplace_back(name);
        sd_bus_message_skip(message, "v");
        sd_bus_message_exit_container(message);
    }
    return 0;
}

TEST_F(MprisBusTest, PublishedChangesComeBackAsSignals) {
    std::vector<std::string> changed;
    sd_bus_slot* slot = nullptr;
    // The match must stand before the first Publish, since a signal sent earlier would not reach
    // this client.
    ASSERT_GE(sd_bus_match_signal(client_.get(), &slot, kName, kMprisPath, "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged", OnSignal, &changed),
              0);
    // The position moves without a signal; the status brings one.
    MediaSnapshot later = now_;
    // Two snapshots are published, the first with only the position moved. Signals arrive in
    // order, so one for the position would come first, and the comparison with PlaybackStatus
    // alone would fail.
    later.PositionMicroseconds = 5'000'000;
    service_->Publish(later);
    later.Status = PlaybackStatus::Paused;
    service_->Publish(later);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (changed.empty() && std::chrono::steady_clock::now() < deadline) {
        // Processing returns 0 when nothing is pending; only then does the loop wait, at most 0.1
        // seconds at a time, so the 30-second deadline is still checked.
        if (sd_bus_process(client_.get(), nullptr) == 0) sd_bus_wait(client_.get(), 100'000);
    }
    // Ends the match before the next call on this connection, so that OnSignal adds nothing more
    // to the vector.
    sd_bus_slot_unref(slot);
    EXPECT_EQ(changed, std::vector<std::string>{"PlaybackStatus"});
    EXPECT_EQ(GetText(kPlayerInterface, "PlaybackStatus"), "Paused");
}

}  // namespace
