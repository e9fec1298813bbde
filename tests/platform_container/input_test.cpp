// The user's selection with the pointer and the keys, and what the owner hears for each.
#include "cnr_fixture.h"
#include "pm/scrollbar.h"

namespace pm::test {
namespace {

// Forty rows are more than fit in view, so the keyboard tests can also check scrolling.
class InputTest : public CnrTest {
protected:
    void SetUp() override {
        CnrTest::SetUp();
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i) names.push_back("row " + std::to_string(i));
        rows = AddRows(cnr, names);
        Idle();
        Notes();
    }
    std::vector<Row*> Selected() const { return WithEmphasis(cnr, CRA_SELECTED); }
    // Null when no row has the cursor; otherwise the first one found.
    Row* Cursored() const {
        const std::vector<Row*> c = WithEmphasis(cnr, CRA_CURSORED);
        return c.empty() ? nullptr : c.front();
    }
    // Both ends are included: Range(1, 6) is six rows and Range(4, 4) is one.
    std::vector<Row*> Range(int from, int to) const { return {rows.begin() + from, rows.begin() + to + 1}; }
    // The position of the vertical scroll bar counts in rows, so it can be compared directly with
    // a row index.
    LONG Top() const {
        return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(WinWindowFromID(cnr, 1), SBM_QUERYPOS, nullptr, nullptr)));
    }
    void Key(USHORT vk, USHORT kc = 0) {
        desktop.Key(vk, 0, kc);
        Idle();
    }
    std::vector<Row*> rows;
};

TEST_F(InputTest, AClickSelectsOneAndTellsTheOwnerEachChange) {
    ClickRow(cnr, 2);
    // The first click has no earlier cursor or selection to take away, so two notifications
    // suffice. The second click brings four: the cursor changes come before the selection changes,
    // and in each pair the row that loses comes before the row that gains.
    EXPECT_EQ(Notes({CN_EMPHASIS}), (std::vector<Note>{EmphasisNote(Rec(rows[2]), CRA_CURSORED),
                                                       EmphasisNote(Rec(rows[2]), CRA_SELECTED)}));
    ClickRow(cnr, 4);
    EXPECT_EQ(Notes({CN_EMPHASIS}), (std::vector<Note>{EmphasisNote(Rec(rows[2]), CRA_CURSORED),
                                                       EmphasisNote(Rec(rows[4]), CRA_CURSORED),
                                                       EmphasisNote(Rec(rows[2]), CRA_SELECTED),
                                                       EmphasisNote(Rec(rows[4]), CRA_SELECTED)}));
    EXPECT_EQ(Selected(), Range(4, 4));
    EXPECT_EQ(Cursored(), rows[4]);
}

TEST_F(InputTest, CtrlTogglesAndShiftExtendsFromTheAnchor) {
    ClickRow(cnr, 1);
    ClickRow(cnr, 3, 0, KC_CTRL);
    EXPECT_EQ(Selected(), (std::vector<Row*>{rows[1], rows[3]}));
    // Row 1 loses its selection here but becomes the anchor all the same, which is why the next
    // Shift+click selects 1 to 6.
    ClickRow(cnr, 1, 0, KC_CTRL);
    EXPECT_EQ(Selected(), Range(3, 3));
    ClickRow(cnr, 6, 0, KC_SHIFT);   // from the anchor, the last Ctrl+click
    EXPECT_EQ(Selected(), Range(1, 6));
    ClickRow(cnr, 0, 0, KC_SHIFT);
    // The new range replaces the old one instead of adding to it, and the anchor stays at row 1.
    EXPECT_EQ(Selected(), Range(0, 1));
    EXPECT_EQ(Cursored(), rows[0]);
}

TEST_F(InputTest, KeysMoveTheCursorSelectAndKeepItInView) {
    ClickRow(cnr, 0);
    struct Step {
        USHORT vk, kc;
        int cursor, selectedFrom, selectedTo;
    };
    // Each step starts from the state the one before left, so their order matters. After Down puts
    // cursor and anchor on row 1, Shift+Down reaches 2 and selects 1 to 2; End then starts afresh
    // at 39. A -1 means that the row reached depends on the page size, so the range is checked up
    // to wherever the cursor is.
    const Step steps[] = {
        {VK_DOWN, 0, 1, 1, 1},          {VK_DOWN, KC_SHIFT, 2, 1, 2}, {VK_END, 0, 39, 39, 39},
        {VK_UP, KC_SHIFT, 38, 38, 39},  {VK_HOME, 0, 0, 0, 0},       {VK_PAGEDOWN, KC_SHIFT, -1, 0, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "vk " << s.vk << " kc " << s.kc);
        Key(s.vk, s.kc);
        const int cursor = static_cast<int>(std::find(rows.begin(), rows.end(), Cursored()) - rows.begin());
        if (s.cursor >= 0) {
            EXPECT_EQ(cursor, s.cursor);
        }
        EXPECT_EQ(Selected(), Range(s.selectedFrom, s.selectedTo < 0 ? cursor : s.selectedTo));
        // The cursored row is in view: the top row is at most it, and it is within a page.
        EXPECT_LE(Top(), cursor);
        // Twenty rows is taken as the upper limit of a page: with row 0 on top the cursor must be
        // on one of rows 0 to 19.
        EXPECT_GT(Top() + 20, cursor);
    }
}

TEST_F(InputTest, CtrlKeysMoveOnlyTheCursorAndCtrlSpaceToggles) {
    ClickRow(cnr, 5);
    // Two steps take the cursor from row 5 to row 7, while the selection stays behind on row 5.
    Key(VK_DOWN, KC_CTRL);
    Key(VK_DOWN, KC_CTRL);
    EXPECT_EQ(Cursored(), rows[7]);
    EXPECT_EQ(Selected(), Range(5, 5));
    Key(VK_SPACE, KC_CTRL);
    EXPECT_EQ(Selected(), (std::vector<Row*>{rows[5], rows[7]}));
    Key(VK_SPACE, KC_CTRL);
    EXPECT_EQ(Selected(), Range(5, 5));
}

TEST_F(InputTest, EnterAndDoubleClickReportTheRecord) {
    ClickRow(cnr, 3);
    Notes();
    Key(VK_NEWLINE);
    const POINTL p = RowOnDesktop(cnr, 6);
    desktop.DoubleClick(p.x, p.y);
    Idle();
    Note byKey = NoteOf(CN_ENTER, Rec(rows[3]));
    // This flag is what tells Enter from a double click, for which it stays 0.
    byKey.key = TRUE;
    EXPECT_EQ(Notes({CN_ENTER}), (std::vector<Note>{byKey, NoteOf(CN_ENTER, Rec(rows[6]))}));
}

TEST_F(InputTest, ContextMenuNamesTheRecordUnderThePointerOrNone) {
    ClickRow(cnr, 2);
    Notes();
    const POINTL onRow = RowOnDesktop(cnr, 8);
    desktop.Click(onRow.x, onRow.y, 2);
    const POINTL titles = OnDesktop(cnr, 100, 280 - 6);   // not a row
    desktop.Click(titles.x, titles.y, 2);
    Idle();
    Key(VK_F10, KC_SHIFT);   // the keyboard forms name the cursored record
    Key(VK_MENU);
    // The last two name row 2 and not row 8: clicking with button 2 does not move the cursor, and
    // the keyboard forms go by the cursor.
    EXPECT_EQ(Notes({CN_CONTEXTMENU}), (std::vector<Note>{NoteOf(CN_CONTEXTMENU, Rec(rows[8])),
                                                          NoteOf(CN_CONTEXTMENU, nullptr),
                                                          NoteOf(CN_CONTEXTMENU, Rec(rows[2])),
                                                          NoteOf(CN_CONTEXTMENU, Rec(rows[2]))}));
    EXPECT_EQ(Selected(), Range(2, 2));   // button 2 leaves the selection alone
}

TEST_F(InputTest, ThePointerDragsTheSplitBarAndTheContainerReportsWhereItStands) {
    CNRINFO info;
    info.pFieldInfoLast = columns[0];
    info.xVertSplitbar = 100;
    WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PFIELDINFOLAST | CMA_XVERTSPLITBAR));
    Idle();
    // Two pixels past the bar's left edge, so the press lands on the bar itself. Moving by 60 must
    // then bring it from 100 to 160, wherever on the bar it was gripped.
    const POINTL from = OnDesktop(cnr, 1 + 100 + 2, 150);
    desktop.Drag(from, {from.x + 60, from.y});
    Idle();
    CNRINFO back;
    WinSendMsg(cnr, CM_QUERYCNRINFO, MPFROMP(&back), MPFROMSHORT(sizeof back));
    EXPECT_EQ(back.xVertSplitbar, 160);
    EXPECT_TRUE(Notes({CN_INITDRAG}).empty());   // the bar is no row to drag
}

}  // namespace
}  // namespace pm::test
