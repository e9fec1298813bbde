// Other programs' drags over our windows, injected as a desktop would report them: what our
// windows are asked and handed, what the program that drags is told, and bad input on the way.
#include "backend/outside_drag.h"
#include "drag_fixture.h"

namespace pm::test {
namespace {

using pm::testing::OutsideAnswers;

constexpr const char* kFile = "<DRM_OS2FILE,DRF_UNKNOWN>";
constexpr const char* kUrl = "<DRM_URL,DRF_TEXT>";

// Only window, message and point: the drag information is the layer's own.
std::vector<std::pair<HWND, ULONG>> Messages(const std::vector<DragMessage>& log) {
    std::vector<std::pair<HWND, ULONG>> out;
    for (const DragMessage& m : log) out.emplace_back(m.hwnd, m.msg);
    return out;
}

class OutsideDropTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        // It answers DO_UNKNOWN, not the default DO_COPY, so a test can see that the window's own
        // operation reaches the program that drags.
        taker = Create(300, 200, 100, 100, {DOR_DROP, DO_UNKNOWN, {}});
        refuser = Create(500, 200, 100, 100, {DOR_NODROP, 0, {}});
    }
    HWND taker = NULLHANDLE, refuser = NULLHANDLE;
};

// Only the first two URIs name a local file, and they are split into a decoded folder and name.
// The web address, the bad escape, the foreign host and the folder, which has no name after its
// last slash, keep their text unchanged as the name of a URL item with an empty folder. The order
// of the list is kept.
TEST_F(OutsideDropTest, FileUrisArriveAsFileItemsAndTheRestAsUrls) {
    // Entering at (310, 210) sends the window nothing: the first message logged carries the point
    // of the move, (350, 250).
    pm::testing::OutsideDragEnter(310, 210, {"file:///music/two%20words.mp3", "file://localhost/home/%C3%A9t%C3%A9/Caf%C3%A9.mp3",
                                             "https://example.org/stream.mp3", "file:///music/bad%zzescape.mp3",
                                             "file://otherhost/music/x.mp3", "file:///music/folder/"});
    pm::testing::OutsideDragMove(350, 250);
    pm::testing::OutsideDrop(350, 250);
    desktop.RunUntilIdle();
    const std::vector<DragMessage> log = TakeLog();
    EXPECT_EQ(Messages(log), (std::vector<std::pair<HWND, ULONG>>{{taker, DM_DRAGOVER}, {taker, DM_DROP}}));
    EXPECT_EQ(log.front().pos.x, 350);
    EXPECT_EQ(log.front().pos.y, 250);
    EXPECT_EQ(Dropped(), (std::vector<DroppedItem>{{kFile, "/music/", "two words.mp3"},
                                                   {kFile, "/home/été/", "Café.mp3"},
                                                   {kUrl, "", "https://example.org/stream.mp3"},
                                                   {kUrl, "", "file:///music/bad%zzescape.mp3"},
                                                   {kUrl, "", "file://otherhost/music/x.mp3"},
                                                   {kUrl, "", "file:///music/folder/"}}));
    const auto answers = OutsideAnswers();
    ASSERT_EQ(answers.size(), 2u) << "one for the move, one for the drop";
    EXPECT_TRUE(answers[0].accept);
    EXPECT_EQ(answers[0].operation, DO_UNKNOWN);
    EXPECT_TRUE(answers[1].accept);
    EXPECT_FALSE(DrgAccessDraginfo(log.front().info)) << "freed by the target and by the layer";
}

// The drag goes from refuser to taker and back, and each change sends a leave to the old window
// before the new one is asked. The refuser gets a leave in place of the drop.
TEST_F(OutsideDropTest, AWindowThatRefusesMakesTheSourceShowItAndGetsNoDrop) {
    pm::testing::OutsideDragEnter(550, 250, {"file:///music/a.mp3"});
    pm::testing::OutsideDragMove(550, 250);
    pm::testing::OutsideDragMove(350, 250);
    pm::testing::OutsideDragMove(560, 260);
    pm::testing::OutsideDrop(560, 260);
    desktop.RunUntilIdle();
    EXPECT_EQ(Messages(TakeLog()), (std::vector<std::pair<HWND, ULONG>>{{refuser, DM_DRAGOVER}, {refuser, DM_DRAGLEAVE},
                                                                        {taker, DM_DRAGOVER}, {taker, DM_DRAGLEAVE},
                                                                        {refuser, DM_DRAGOVER}, {refuser, DM_DRAGLEAVE}}));
    const auto answers = OutsideAnswers();
    // Three moves and the drop give one answer each; the enter gives none.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_FALSE(answers[0].accept);
    EXPECT_TRUE(answers[1].accept);
    EXPECT_FALSE(answers[2].accept);
    EXPECT_FALSE(answers[3].accept) << "the drop was not taken";
    EXPECT_TRUE(Dropped().empty());
}

// The leave ends the drag and frees its information. The stray drop and move after it reach no
// window, yet each is still answered, with a refusal, so that the other program is not left
// waiting.
TEST_F(OutsideDropTest, ASourceThatLeavesOrVanishesDropsNothing) {
    pm::testing::OutsideDragEnter(350, 250, {"file:///music/a.mp3"});
    pm::testing::OutsideDragMove(350, 250);
    pm::testing::OutsideDragLeave();
    // A drop with no drag in progress, and moves of a drag that never entered.
    pm::testing::OutsideDrop(350, 250);
    pm::testing::OutsideDragMove(360, 250);
    desktop.RunUntilIdle();
    const std::vector<DragMessage> log = TakeLog();
    EXPECT_EQ(Messages(log), (std::vector<std::pair<HWND, ULONG>>{{taker, DM_DRAGOVER}, {taker, DM_DRAGLEAVE}}));
    EXPECT_FALSE(DrgAccessDraginfo(log.front().info));
    const auto answers = OutsideAnswers();
    // The first answer belongs to the move, the other two to the stray drop and move; the leave
    // itself is not answered.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[1].accept);
    EXPECT_FALSE(answers[2].accept);
    EXPECT_TRUE(Dropped().empty());
}

// With no items there is nothing to ask a window about, so the log stays empty even though the
// taker lies under the pointer and would accept.
TEST_F(OutsideDropTest, AListWithNothingUsableIsRefused) {
    pm::testing::OutsideDragEnter(350, 250, {});
    pm::testing::OutsideDragMove(350, 250);
    pm::testing::OutsideDrop(350, 250);
    desktop.RunUntilIdle();
    EXPECT_TRUE(TakeLog().empty());
    for (const auto& answer : OutsideAnswers()) EXPECT_FALSE(answer.accept);
}

// The fixture reads both strings into buffers of 1023, which hold 1022 characters and the
// terminator. The folder has 1502 characters and the name 1204, so both are cut, and the name
// loses its ".mp3".
TEST_F(OutsideDropTest, NamesLongerThanTheBuffersAreCutAndTerminated) {
    const std::string folder = "/" + std::string(1500, 'f') + "/";
    const std::string name = std::string(1200, 'n') + ".mp3";
    // FileUriOf gives no value for a relative path; the folder's leading slash is what makes the
    // dereference valid here.
    pm::testing::OutsideDragEnter(350, 250, {*backend::FileUriOf(folder + name)});
    pm::testing::OutsideDragMove(350, 250);
    pm::testing::OutsideDrop(350, 250);
    desktop.RunUntilIdle();
    ASSERT_EQ(Dropped().size(), 1u);
    EXPECT_EQ(Dropped()[0].folder, folder.substr(0, 1022));
    EXPECT_EQ(Dropped()[0].name, name.substr(0, 1022));
}

// No enter or move comes first, but the window must still be asked with DM_DRAGOVER before it gets
// the drop. The relative path is left out while its neighbours arrive, and "50% off.mp3" shows
// that a bare percent sign in a path is not taken for an escape.
TEST_F(OutsideDropTest, FilesDroppedWithoutMovesBeforeArriveTheSameWay) {
    desktop.DropFiles(350, 250, {"/music/one.mp3", "relative.mp3", "/music/50% off.mp3"});
    desktop.RunUntilIdle();
    EXPECT_EQ(Messages(TakeLog()), (std::vector<std::pair<HWND, ULONG>>{{taker, DM_DRAGOVER}, {taker, DM_DROP}}));
    EXPECT_EQ(Dropped(), (std::vector<DroppedItem>{{kFile, "/music/", "one.mp3"}, {kFile, "/music/", "50% off.mp3"}}));
}

}  // namespace
}  // namespace pm::test
