// Direct editing of cells and the drag notifications, as the owner sees them.
#include <cstring>

#include "cnr_fixture.h"
#include "pm/scrollbar.h"

namespace pm::test {
namespace {

// Three rows stand ready in every test, and the expectations compare whole notifications, so the
// byte count and the cell's text at that moment matter as much as the order.
class EditTest : public CnrTest {
protected:
    void SetUp() override {
        CnrTest::SetUp();
        rows = AddRows(cnr, {"alpha", "beta", "gamma"});
        Idle();
    }
    // The byte count includes the terminator: "note beta" has 9 characters and is expected with
    // 10.
    Note Edit(USHORT code, Row* row, PFIELDINFO column, ULONG cb, const std::string& text) const {
        Note n = NoteOf(code, Rec(row));
        n.column = column;
        n.cbText = cb;
        n.text = text;
        return n;
    }
    static std::vector<Note> EditNotes() { return Notes({CN_BEGINEDIT, CN_REALLOCPSZ, CN_ENDEDIT}); }
    // The editor is looked up as a child of the container by its id; the tests read NULLHANDLE as
    // no edit being open.
    HWND Editor() const { return WinWindowFromID(cnr, 0x7F10); }
    // Discards what the click itself caused, so that a test sees only the notifications of its own
    // steps.
    void SelectRow(int index, int column) {
        ClickRow(cnr, index, column);
        Notes();
    }
    void Type(const std::string& text) {
        desktop.Type(text);
        Idle();
    }
    std::vector<Row*> rows;
};

TEST_F(EditTest, F2EditsAndEnterHandsTheTextToTheOwnersBuffer) {
    SelectRow(1, 2);   // the "Note" column
    desktop.Key(VK_F2);
    Idle();
    ASSERT_NE(Editor(), NULLHANDLE);
    Type("new");   // replaces the selected old text
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_EQ(Editor(), NULLHANDLE);
    // The request for a buffer comes while the cell still holds the old text, and asks for 4
    // bytes, "new" plus its terminator. Only the closing notification sees the new text in place.
    EXPECT_EQ(EditNotes(), (std::vector<Note>{Edit(CN_BEGINEDIT, rows[1], columns[2], 10, "note beta"),
                                              Edit(CN_REALLOCPSZ, rows[1], columns[2], 4, "note beta"),
                                              Edit(CN_ENDEDIT, rows[1], columns[2], 4, "new")}));
    EXPECT_STREQ(rows[1]->note, "new");
}

TEST_F(EditTest, TheOwnersSmallerBufferGetsWhatFits) {
    // Three bytes leave room for two characters and the terminator, so of "abcdef", for which 7
    // bytes are asked, the cell keeps "ab".
    g_reallocLimit = 3;
    SelectRow(0, 0);
    desktop.Key(VK_F2);
    Type("abcdef");
    desktop.Key(VK_NEWLINE);
    Idle();
    const std::vector<Note> notes = EditNotes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1], Edit(CN_REALLOCPSZ, rows[0], columns[0], 7, "alpha"));
    EXPECT_EQ(notes[2], Edit(CN_ENDEDIT, rows[0], columns[0], 3, "ab"));
    EXPECT_STREQ(rows[0]->core.pszIcon, "ab");
}

// Says FALSE to the buffer request alone and TRUE to every other notification, so the edit opens
// and closes normally and only the handing over of the text fails.
MRESULT RefuseReallocation(HWND, ULONG, MPARAM mp1, MPARAM) {
    return MRFROMLONG(SHORT2FROMMP(mp1) == CN_REALLOCPSZ ? FALSE : TRUE);
}

TEST_F(EditTest, AnOwnerThatMakesNoBufferKeepsTheOldText) {
    // Must be in place before Enter is pressed, since the buffer is requested while the edit is
    // being closed.
    React(owner, {WM_CONTROL, RefuseReallocation});
    SelectRow(1, 0);
    desktop.Key(VK_F2);
    Type("lost");
    desktop.Key(VK_NEWLINE);
    Idle();
    EXPECT_STREQ(rows[1]->core.pszIcon, "beta");
    EXPECT_EQ(Editor(), NULLHANDLE);
}

TEST_F(EditTest, EscapeCancelsWithoutAChange) {
    SelectRow(2, 2);
    desktop.Key(VK_F2);
    Type("xyz");
    desktop.Key(VK_ESC);
    Idle();
    // No buffer is requested on a cancel, and the closing notification repeats the old text with
    // its old size, 10 characters plus 1.
    EXPECT_EQ(EditNotes(), (std::vector<Note>{Edit(CN_BEGINEDIT, rows[2], columns[2], 11, "note gamma"),
                                              Edit(CN_ENDEDIT, rows[2], columns[2], 11, "note gamma")}));
    EXPECT_STREQ(rows[2]->note, "note gamma");
    EXPECT_EQ(Editor(), NULLHANDLE);
}

TEST_F(EditTest, AClickElsewhereEndsTheEditKeepingTheText) {
    SelectRow(0, 2);
    desktop.Key(VK_F2);
    Type("kept");
    // The click lands in another row and another column, and commits the text as Enter would.
    ClickRow(cnr, 2, 0);
    EXPECT_STREQ(rows[0]->note, "kept");
    EXPECT_EQ(Editor(), NULLHANDLE);
}

TEST_F(EditTest, AClickOnTheSelectedRowEditsAfterAPauseButADoubleClickDoesNot) {
    SelectRow(1, 2);
    // Separates this click from the one in SelectRow; the two together would otherwise count as a
    // double click.
    desktop.Advance(1000);   // no double click
    ClickRow(cnr, 1, 2);
    EXPECT_EQ(Editor(), NULLHANDLE);   // not yet
    // Lets the pause run out, after which the single click on the selected row turns into an edit.
    desktop.Advance(1000);
    Idle();
    ASSERT_NE(Editor(), NULLHANDLE);
    desktop.Key(VK_ESC);
    desktop.Advance(1000);
    Idle();
    Notes();
    const POINTL p = RowOnDesktop(cnr, 1, 2);
    desktop.DoubleClick(p.x, p.y);
    // Waits as long as before, to prove that the double click left no delayed edit behind.
    desktop.Advance(1000);
    Idle();
    EXPECT_EQ(Editor(), NULLHANDLE);
    EXPECT_TRUE(EditNotes().empty());
}

TEST_F(EditTest, AltClickOpensTheCellAtOnce) {
    // The row was not selected beforehand, and no time is advanced: neither is needed with Alt.
    ClickRow(cnr, 2, 2, KC_ALT);
    ASSERT_NE(Editor(), NULLHANDLE);
    EXPECT_EQ(EditNotes(), (std::vector<Note>{Edit(CN_BEGINEDIT, rows[2], columns[2], 11, "note gamma")}));
}

TEST_F(EditTest, AReadOnlyColumnNeverOpens) {
    SelectRow(0, 1);   // "Size" is CFA_FIREADONLY
    desktop.Key(VK_F2);   // F2 then takes the first editable column instead
    Idle();
    const std::vector<Note> f2 = EditNotes();
    ASSERT_EQ(f2.size(), 1u);
    EXPECT_EQ(f2[0].column, columns[0]);
    desktop.Key(VK_ESC);
    // Both direct ways to the read-only cell are tried, Alt+click and the message. The last check
    // covers the two together, because EditNotes above already took the notification that F2
    // caused.
    ClickRow(cnr, 1, 1, KC_ALT);
    CNREDITDATA asked;
    asked.pRecord = Rec(rows[1]);
    asked.pFieldInfo = columns[1];
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_OPENEDIT, MPFROMP(&asked), nullptr)), FALSE);
    EXPECT_EQ(Editor(), NULLHANDLE);
    EXPECT_EQ(Notes({CN_BEGINEDIT}).size(), 0u);
}

TEST_F(EditTest, AColumnMadeReadOnlyUnderTheEditorCancelsTheEdit) {
    SelectRow(1, 2);
    desktop.Key(VK_F2);
    Type("late");
    // Changing the flag in the column's data does not by itself tell the container; the
    // invalidation that follows makes it look at its columns again, and there the edit is dropped
    // without asking for a buffer.
    columns[2]->flData |= CFA_FIREADONLY;
    WinSendMsg(cnr, CM_INVALIDATEDETAILFIELDINFO, nullptr, nullptr);
    Idle();
    EXPECT_EQ(Editor(), NULLHANDLE);
    EXPECT_STREQ(rows[1]->note, "note beta");
    EXPECT_TRUE(Notes({CN_REALLOCPSZ}).empty());
}

TEST_F(EditTest, OpenAndCloseByMessage) {
    CNREDITDATA asked;
    asked.pRecord = Rec(rows[0]);
    asked.pFieldInfo = columns[2];
    ASSERT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_OPENEDIT, MPFROMP(&asked), nullptr)), TRUE);
    // Replaces the editor's text directly, so closing by message is shown to commit whatever the
    // editor holds.
    WinSetWindowText(Editor(), "set");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_CLOSEEDIT, nullptr, nullptr)), TRUE);
    // The second close finds no open edit, hence FALSE.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_CLOSEEDIT, nullptr, nullptr)), FALSE);
    EXPECT_STREQ(rows[0]->note, "set");
}

TEST_F(EditTest, RemovingTheEditedRecordClosesTheEditorSilently) {
    SelectRow(1, 2);
    desktop.Key(VK_F2);
    Idle();
    // Drops the notification of the edit's opening, so that the final check speaks only of its
    // closing.
    Notes();
    PRECORDCORE gone[] = {Rec(rows[1])};
    // The reply is the number of records left, 3 - 1 = 2. With CMA_FREE the record's memory is
    // gone as well, so rows[1] must not be read from here on.
    ASSERT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(gone), MPFROM2SHORT(1, CMA_FREE | CMA_INVALIDATE))), 2);
    Idle();
    EXPECT_EQ(Editor(), NULLHANDLE);
    EXPECT_TRUE(EditNotes().empty());
}

class DragTest : public CnrTest {
protected:
    void SetUp() override {
        CnrTest::SetUp();
        rows = AddRows(cnr, {"one", "two", "three"});
        Idle();
        Notes();
    }
    // Plays the system's part in a drag by sending the message directly. The pointer position goes
    // in desktop coordinates, packed into two 16-bit halves.
    MRESULT Over(POINTL desktopPoint) {
        return WinSendMsg(cnr, DM_DRAGOVER, MPFROMP(&info),
                          MPFROM2SHORT(static_cast<USHORT>(desktopPoint.x), static_cast<USHORT>(desktopPoint.y)));
    }
    Note DragNote(USHORT code, Row* row) {
        Note n = NoteOf(code, row ? Rec(row) : nullptr);
        // Every expected notification must carry the address of this same info, so the comparison
        // also proves that the container hands the pointer through.
        n.drag = &info;
        return n;
    }
    DRAGINFO info;
    std::vector<Row*> rows;
};

TEST_F(DragTest, MovingPastTheThresholdWithEitherButtonStartsADragOfTheRecord) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        const POINTL from = RowOnDesktop(cnr, 1);
        // Y grows upwards, so this moves 30 to the right and 30 down, ending away from the point
        // where the button was pressed.
        desktop.Drag(from, {from.x + 30, from.y - 30}, button);
        Idle();
        const std::vector<Note> notes = Notes({CN_INITDRAG});
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].record, Rec(rows[1]));
        // The position reported is where the button went down, in container coordinates, not where
        // the pointer ended up.
        EXPECT_EQ(notes[0].x, RowPoint(cnr, 1).x);
        EXPECT_EQ(notes[0].y, RowPoint(cnr, 1).y);
    }
}

TEST_F(DragTest, DragOverAndDropNameTheRecordUnderThePointerOrNone) {
    const POINTL onRow = RowOnDesktop(cnr, 2);
    const POINTL empty = OnDesktop(cnr, 100, 40);   // below the three rows
    const MRESULT answer = Over(onRow);
    // The reply packs two values: the drop indicator in the low 16 bits, the default operation in
    // the high 16 bits.
    EXPECT_EQ(SHORT1FROMMR(answer), DOR_DROP);
    EXPECT_EQ(static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(answer) >> 16), DO_LINK);
    Over(empty);
    WinSendMsg(cnr, DM_DRAGLEAVE, MPFROMP(&info), nullptr);
    Over(onRow);
    WinSendMsg(cnr, DM_DROP, MPFROMP(&info), MPFROM2SHORT(static_cast<USHORT>(onRow.x), static_cast<USHORT>(onRow.y)));
    WinSendMsg(cnr, DM_DROP, MPFROMP(&info), MPFROM2SHORT(static_cast<USHORT>(empty.x), static_cast<USHORT>(empty.y)));
    EXPECT_EQ(Notes({CN_DRAGOVER, CN_DRAGLEAVE, CN_DROP}),
              (std::vector<Note>{DragNote(CN_DRAGOVER, rows[2]), DragNote(CN_DRAGOVER, nullptr), DragNote(CN_DRAGLEAVE, nullptr),
                                 DragNote(CN_DRAGOVER, rows[2]), DragNote(CN_DROP, rows[2]), DragNote(CN_DROP, nullptr)}));
}

TEST_F(DragTest, DraggingNearTheBottomEdgeScrolls) {
    // With 63 rows the list is longer than the window, so there is something to scroll.
    std::vector<std::string> more(60, "more");
    AddRows(cnr, more);
    Idle();
    const HWND bar = WinWindowFromID(cnr, 1);
    // A point just above the horizontal scroll bar, close enough to the lower edge of the rows to
    // cause scrolling.
    const POINTL bottom = OnDesktop(cnr, 100, 1 + WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL) + 2);
    const auto position = [&] { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, nullptr, nullptr))); };
    // Each message scrolls by one row, which makes the position exactly 3.
    for (int i = 0; i < 3; ++i) Over(bottom);
    EXPECT_EQ(position(), 3);
    // Resting there it goes on, until the drag leaves.
    desktop.Advance(400);
    Idle();
    const SHORT rested = position();
    // At least three more rows without a further message. The exact number is left open, and the
    // stored value serves to show below that leaving stops the movement.
    EXPECT_GE(rested, 6);
    WinSendMsg(cnr, DM_DRAGLEAVE, MPFROMP(&info), nullptr);
    desktop.Advance(400);
    Idle();
    EXPECT_EQ(position(), rested);
}

}  // namespace
}  // namespace pm::test
