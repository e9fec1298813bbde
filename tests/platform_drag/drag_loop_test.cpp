// Drags of our own items (DrgDrag) as sequences of drag messages: between two windows, inside
// one, onto a window that refuses, given up with Escape, and carried out of our windows.
#include <algorithm>

#include "drag_fixture.h"

namespace pm::test {
namespace {

// The space in the second name shows whether an offer to the outside escapes it as %20.
const std::vector<std::string> kSongs{"/music/one.mp3", "/music/two words.mp3"};

// The log with repeats of the same message in a row folded: the loop may ask a window twice
// at one point (where the drag started, where the button came up).
std::vector<DragMessage> Folded(std::vector<DragMessage> log) {
    // Only equal neighbours fold, and equality includes the point: Over at (350, 260) and Over at
    // (360, 270) both stay.
    log.erase(std::unique(log.begin(), log.end()), log.end());
    return log;
}

// Three windows, each 100 wide, start at x 100, 300 and 500 with y from 200, leaving gaps of bare
// desktop between them. A point such as (250, 250) is therefore over none of them.
class DrgDragTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        // The source refuses drops itself, so a drag released over it would end without a target.
        source = Create(100, 200, 100, 100, {DOR_NODROP, 0, kSongs});
        taker = Create(300, 200, 100, 100, {DOR_DROP, DO_COPY, {}});
        refuser = Create(500, 200, 100, 100, {DOR_NODROP, 0, {}});
    }
    // Press on the source, move past the drag threshold and on through `points`.
    void DragThrough(std::initializer_list<POINTL> points) {
        // The press is in the middle of the source. The move of 20 to the right starts the drag,
        // so the first message of each expected log is Over at (170, 250), still inside the
        // source.
        desktop.Press(150, 250);
        desktop.MoveTo(170, 250);
        for (POINTL p : points) desktop.MoveTo(p.x, p.y);
    }

    HWND source = NULLHANDLE, taker = NULLHANDLE, refuser = NULLHANDLE;
};

// The stop at (250, 250) lies in the gap, so the source gets its leave before the taker hears
// anything. The release is 10 away from the last move in both directions, which shows that the
// taker is asked again at the release point before it gets the drop there.
TEST_F(DrgDragTest, BetweenTwoWindowsEachIsAskedAndTheTakerGetsTheDrop) {
    DragThrough({{250, 250}, {350, 260}});
    desktop.Release(360, 270);
    desktop.RunUntilIdle();
    const PDRAGINFO info = DragInfo();
    EXPECT_EQ(Folded(TakeLog()), (std::vector<DragMessage>{Over(source, info, 170, 250), Leave(source, info),
                                                           Over(taker, info, 350, 260), Over(taker, info, 360, 270),
                                                           DropOn(taker, info, 360, 270)}));
    EXPECT_EQ(DragResult(), taker);
    EXPECT_EQ(Dropped(), (std::vector<DroppedItem>{{"<DRM_OS2FILE,DRF_UNKNOWN>", "/music/", "one.mp3"},
                                                   {"<DRM_OS2FILE,DRF_UNKNOWN>", "/music/", "two words.mp3"}}));
    // Both sides freed it: gone, and its strings with it.
    EXPECT_FALSE(DrgAccessDraginfo(info));
    // Two items with four strings each. Deleting a handle has to fail, since the strings went with
    // the last free.
    ASSERT_EQ(DropHandles().size(), 8u);
    for (HSTR h : DropHandles()) EXPECT_FALSE(DrgDeleteStrHandle(h));
    EXPECT_FALSE(pm::testing::LastOutsideOffer().active);
}

// The release is 2 away from the last move, so 352 and 262 can only be the point of the release,
// not that of the last DM_DRAGOVER.
TEST_F(DrgDragTest, TheDropTellsSourcePointAndOperation) {
    DragThrough({{350, 260}});
    desktop.Release(352, 262);
    desktop.RunUntilIdle();
    EXPECT_EQ(DropHeader().hwndSource, source);
    EXPECT_EQ(DropHeader().xDrop, 352);
    EXPECT_EQ(DropHeader().yDrop, 262);
    EXPECT_EQ(DropHeader().usOperation, DO_COPY) << "the operation the taker asked for";
}

TEST_F(DrgDragTest, InsideOneWindowTheDropGoesToIt) {
    // The source from SetUp refuses drops, so one that accepts takes its place at the same spot.
    // It is asked and dropped on like any other target, with no leave before the drop, and DO_LINK
    // is its answer.
    WinDestroyWindow(source);
    source = Create(100, 200, 100, 100, {DOR_DROP, DO_LINK, kSongs});
    DragThrough({{180, 260}});
    desktop.Release(180, 260);
    desktop.RunUntilIdle();
    const PDRAGINFO info = DragInfo();
    EXPECT_EQ(Folded(TakeLog()), (std::vector<DragMessage>{Over(source, info, 170, 250), Over(source, info, 180, 260),
                                                           DropOn(source, info, 180, 260)}));
    EXPECT_EQ(DragResult(), source);
    EXPECT_EQ(Dropped().size(), 2u);
}

// A refusing window is still asked, and at the release it gets DM_DRAGLEAVE where a taker would
// get DM_DROP. With no target to free the record, the source's own free ends it.
TEST_F(DrgDragTest, AWindowThatRefusesGetsNoDrop) {
    DragThrough({{550, 250}});
    desktop.Release(550, 250);
    desktop.RunUntilIdle();
    const PDRAGINFO info = DragInfo();
    EXPECT_EQ(Folded(TakeLog()), (std::vector<DragMessage>{Over(source, info, 170, 250), Leave(source, info),
                                                           Over(refuser, info, 550, 250), Leave(refuser, info)}));
    EXPECT_EQ(DragResult(), NULLHANDLE);
    EXPECT_TRUE(Dropped().empty());
    EXPECT_FALSE(DrgAccessDraginfo(info)) << "the source's free was the last";
}

TEST_F(DrgDragTest, EscapeGivesUpWithoutADrop) {
    DragThrough({{350, 250}});
    // Escape comes while the taker, which would accept, is under the pointer: it gets a leave, and
    // the release at the same point must not turn into a drop. The capture has to be gone as well,
    // or later mouse input would still go to the dragging window.
    desktop.Key(VK_ESC);
    // The release after it is the window's own again.
    desktop.Release(350, 250);
    desktop.RunUntilIdle();
    const PDRAGINFO info = DragInfo();
    EXPECT_EQ(Folded(TakeLog()), (std::vector<DragMessage>{Over(source, info, 170, 250), Leave(source, info),
                                                           Over(taker, info, 350, 250), Leave(taker, info)}));
    EXPECT_EQ(DragResult(), NULLHANDLE);
    EXPECT_TRUE(Dropped().empty());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

// The route passes below the source at (250, 100) and ends at (700, 600), clear of all three
// windows. Whether the outside takes the files or not, DrgDrag returns NULLHANDLE, as no window of
// ours was the target; only the offer's dropped flag tells the two cases apart.
TEST_F(DrgDragTest, OutsideOurWindowsTheFilesAreOfferedToTheDesktop) {
    struct Case {
        bool outsideTakes;
        bool dropped;
    };
    // Both cases run on one fixture, so the second relies on TakeLog having emptied the log of the
    // first.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        pm::testing::SetOutsideAccepts(c.outsideTakes);
        DragThrough({{250, 100}, {700, 600}});
        desktop.Release(700, 600);
        desktop.RunUntilIdle();
        const pm::testing::OutsideOffer offer = pm::testing::LastOutsideOffer();
        EXPECT_EQ(offer.uris, (std::vector<std::string>{"file:///music/one.mp3", "file:///music/two%20words.mp3"}));
        EXPECT_EQ(offer.pos.x, 700);
        EXPECT_EQ(offer.pos.y, 600);
        EXPECT_FALSE(offer.active);
        EXPECT_EQ(offer.dropped, c.dropped);
        EXPECT_EQ(DragResult(), NULLHANDLE);
        EXPECT_EQ(Folded(TakeLog()), (std::vector<DragMessage>{Over(source, DragInfo(), 170, 250), Leave(source, DragInfo())}));
    }
    // The fixture's SetUp does not touch this setting, so it is put back to accepting here.
    pm::testing::SetOutsideAccepts(true);
}

// The drag goes out to (700, 600), where the files are offered, then back over the taker. The
// offer must end neither active nor dropped, or the same files could be taken twice.
TEST_F(DrgDragTest, ComingBackWithdrawsTheOfferAndTheDragStaysOurs) {
    DragThrough({{700, 600}, {350, 250}});
    desktop.Release(350, 250);
    desktop.RunUntilIdle();
    const pm::testing::OutsideOffer offer = pm::testing::LastOutsideOffer();
    EXPECT_FALSE(offer.active);
    EXPECT_FALSE(offer.dropped);
    EXPECT_EQ(DragResult(), taker);
}

// The printer window stands at y 400 to 500, above the source, and differs from it in the format
// of its item. A DRM_PRINT item has no file to hand out as a URI, so the list stays empty although
// the pointer leaves our windows; the window still gets its usual over and leave.
TEST_F(DrgDragTest, ItemsOfOtherMechanismsAreNotOffered) {
    const HWND printer = Create(100, 400, 100, 100, {DOR_NODROP, 0, {"/music/one.mp3"}, "<DRM_PRINT,DRF_UNKNOWN>"});
    desktop.Press(150, 450);
    desktop.MoveTo(170, 450);
    desktop.MoveTo(800, 700);
    desktop.Release(800, 700);
    desktop.RunUntilIdle();
    EXPECT_TRUE(pm::testing::LastOutsideOffer().uris.empty());
    EXPECT_EQ(DragResult(), NULLHANDLE);
    EXPECT_EQ(Folded(TakeLog()), (std::vector<DragMessage>{Over(printer, DragInfo(), 170, 450), Leave(printer, DragInfo())}));
}

}  // namespace
}  // namespace pm::test
