// Files dragged from another program over a container: the owner is asked with the record
// under the pointer while it moves, and the drop names the record it landed on, as the
// playlist window needs to insert the files there.
#include "cnr_fixture.h"
#include "pm/drag_testing.h"

namespace pm::test {
namespace {

class ContainerOutsideDropTest : public CnrTest {
protected:
    void SetUp() override {
        CnrTest::SetUp();
        rows = AddRows(cnr, {"one", "two", "three"});
        Idle();
        Notes();
    }
    std::vector<Row*> rows;
};

TEST_F(ContainerOutsideDropTest, TheOwnerIsAskedWithTheRecordUnderThePointerAndGetsTheDropThere) {
    const POINTL overTwo = RowOnDesktop(cnr, 1), overThree = RowOnDesktop(cnr, 2);
    pm::testing::OutsideDragEnter(overTwo.x, overTwo.y, {"file:///music/new%20song.mp3"});
    pm::testing::OutsideDragMove(overTwo.x, overTwo.y);
    pm::testing::OutsideDragMove(overThree.x, overThree.y);
    pm::testing::OutsideDrop(overThree.x, overThree.y);
    Idle();
    const std::vector<Note> notes = Notes({CN_DRAGOVER, CN_DRAGLEAVE, CN_DROP});
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].code, CN_DRAGOVER);
    EXPECT_EQ(notes[0].record, Rec(rows[1]));
    EXPECT_EQ(notes[1].code, CN_DRAGOVER);
    EXPECT_EQ(notes[1].record, Rec(rows[2]));
    EXPECT_EQ(notes[2].code, CN_DROP);
    EXPECT_EQ(notes[2].record, Rec(rows[2]));
    // The owner answered DOR_DROP with DO_LINK: the program that drags is told so.
    const auto answers = pm::testing::OutsideAnswers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[1].accept);
    EXPECT_EQ(answers[1].operation, DO_LINK);
    EXPECT_TRUE(answers[2].accept);
    // The drop's items as the owner reads them.
    const PDRAGINFO info = notes[2].drag;
    ASSERT_TRUE(DrgAccessDraginfo(info));
    ASSERT_EQ(DrgQueryDragitemCount(info), 1u);
    char name[1024];
    DrgQueryStrName(DrgQueryDragitemPtr(info, 0)->hstrSourceName, sizeof name, name);
    EXPECT_STREQ(name, "new song.mp3");
    DrgFreeDraginfo(info);
}

}  // namespace
}  // namespace pm::test
