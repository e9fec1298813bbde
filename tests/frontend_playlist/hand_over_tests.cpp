// Names handed over by a later start: one song plays at once, read once before the player opens
// it. (Lists of names go to the playlist window: tests/frontend_playlist_window.)
#include <sys/inotify.h>
#include <unistd.h>

#include "player_fixture.h"

namespace {

using player_fixture::PlayerTest;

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

}  // namespace
