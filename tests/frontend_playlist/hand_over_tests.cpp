// Names handed over by a later start: one song plays at once, read once before the player opens
// it; lists of songs wait for the playlist window, and the user is told so.
#include <sys/inotify.h>
#include <unistd.h>
#include <fstream>

#include "player_fixture.h"

namespace {

using player_fixture::PlayerTest;

constexpr const char* kListRefused =
    "Playlists, folders and several songs at once need the playlist window, which this version does not "
    "have yet. Open one song at a time.";

class HandOver : public PlayerTest {
protected:
    std::vector<std::pair<std::int32_t, std::string>> HandOverAndRun(std::vector<std::string> names) {
        ClearRecords();
        pm::testing::SetMessageBoxAnswerer([](const pm::testing::MessageBoxShown&) { return MBID_OK; });
        host->HandOver(std::move(names));
        EXPECT_TRUE(host->RunUntilIdle());
        return Orders();
    }
};

// Counts the times a file is opened while it lives.
class OpenCounter {
public:
    explicit OpenCounter(const std::string& file)
        : fd_(inotify_init1(IN_NONBLOCK)), watch_(inotify_add_watch(fd_, file.c_str(), IN_OPEN)) {}
    ~OpenCounter() { close(fd_); }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
    int Opens() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN) ++opens_;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens_;
    }

private:
    int fd_;
    int watch_;
    int opens_ = 0;
};

TEST_F(HandOver, ASongPlaysAtOnceAndIsReadOnceBeforeThePlayerOpensIt) {
    Start({"-autoplay=on"});
    const std::string song = Song(1);
    OpenCounter counter(song);
    ASSERT_TRUE(counter.Watching());
    const auto orders = HandOverAndRun({song});
    const std::vector<std::pair<std::int32_t, std::string>> played = {{msgPlay, song}};
    EXPECT_EQ(orders, played);
    EXPECT_EQ(counter.Opens(), 1);  // the test host, standing in for the player, opens nothing
    EXPECT_EQ(State().CurrentFile.View(), song);
    ASSERT_NE(State().CurrentInfo, nullptr);
    ASSERT_NE(State().CurrentInfo->Tag, nullptr);
    EXPECT_EQ(State().CurrentInfo->Tag->Title.View(), "Song 1");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HandOver, ListsOfSongsAreRefusedWithAWordToTheUser) {
    Start();
    const std::string first = Song(1);
    const std::string second = Song(2);
    const std::string playlist = (folder.Path() / "list.mpl").string();
    std::ofstream(playlist) << "[playlist]\r\nFile1=" << first << "\r\nNumberOfEntries=1\r\n";
    const std::vector<std::vector<std::string>> cases = {
        {first, second},
        {folder.Path().string()},
        {playlist},
        {(folder.Path() / "*.mp3").string()},
    };
    for (const auto& names : cases) {
        const auto orders = HandOverAndRun(names);
        EXPECT_TRUE(orders.empty()) << names.front();
        EXPECT_EQ(Errors(), std::vector<std::string>{kListRefused}) << names.front();
        EXPECT_TRUE(State().CurrentFile.IsNull()) << names.front();
    }
}

}  // namespace
