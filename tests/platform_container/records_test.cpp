// Records and columns through the container messages: insertion orders, queries, removal,
// emphasis, sorting, the container information, and bad input that must fail and change nothing.
#include <cstring>

#include "cnr_fixture.h"

namespace pm::test {
namespace {

using Texts = std::vector<std::string>;

MRESULT Send(HWND h, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) { return WinSendMsg(h, msg, mp1, mp2); }
// The order field of an insert holds either a record to insert after or one of the CMA_ constants,
// so the constant is widened to pointer size and cast to fit it.
PRECORDCORE Order(ULONG cma) { return reinterpret_cast<PRECORDCORE>(static_cast<std::uintptr_t>(cma)); }
// A null ref goes with CMA_FIRST and CMA_LAST, which need no starting record. Walking off either
// end gives null, while a ref the container does not hold gives CMA_ERROR_RECORD, so a loop that
// stops on null must start from a good record.
PRECORDCORE Query(HWND h, PRECORDCORE ref, USHORT cmd) {
    return static_cast<PRECORDCORE>(PVOIDFROMMR(Send(h, CM_QUERYRECORD, MPFROMP(ref), MPFROM2SHORT(cmd, CMA_ITEMORDER))));
}
// Answers with the number of records left in the container, or -1 when the batch is refused. An
// empty vector becomes a count of 0, which means every record, not none. The message takes an
// array of record pointers, and the by-value parameter keeps that array alive until the send
// returns.
LONG Remove(HWND h, std::vector<PRECORDCORE> records, USHORT flags) {
    return LONGFROMMR(Send(h, CM_REMOVERECORD, records.empty() ? nullptr : MPFROMP(records.data()),
                           MPFROM2SHORT(static_cast<USHORT>(records.size()), flags)));
}
// The switch travels in the low half of mp2 and the attributes in the high half, so attrs is cut
// to 16 bits.
BOOL SetEmphasis(HWND h, PRECORDCORE r, ULONG attrs, bool on) {
    return static_cast<BOOL>(LONGFROMMR(Send(h, CM_SETRECORDEMPHASIS, MPFROMP(r), MPFROM2SHORT(on, static_cast<USHORT>(attrs)))));
}

class RecordsTest : public CnrTest {
protected:
    // CM_ALLOCRECORD wants the bytes beyond the record core, not the whole size, hence the
    // subtraction. The cast relies on Row starting with its core.
    Row* Alloc(HWND h) {
        return static_cast<Row*>(PVOIDFROMMR(Send(h, CM_ALLOCRECORD, MPFROMLONG(sizeof(Row) - sizeof(MINIRECORDCORE)), MPFROMLONG(1))));
    }
    // Allocates a row without inserting it. The record keeps the caller's pointer, so the name
    // must live as long as the record does; the tests pass literals.
    Row* Named(const char* name) {
        Row* row = Alloc(cnr);
        row->core.pszIcon = const_cast<char*>(name);
        return row;
    }
};

TEST_F(RecordsTest, AllocatedBatchIsLinkedZeroedAndSized) {
    auto* first = static_cast<PRECORDCORE>(PVOIDFROMMR(Send(cnr, CM_ALLOCRECORD, MPFROMLONG(24), MPFROMLONG(3))));
    ASSERT_NE(first, nullptr);
    int n = 0;
    for (PRECORDCORE r = first; r; r = r->preccNextRecord, ++n) {
        // cb covers the core alone; the 24 extra bytes asked for are not counted in it.
        EXPECT_EQ(r->cb, sizeof(MINIRECORDCORE));
        EXPECT_EQ(r->flRecordAttr, 0u);
        // The caller's own bytes begin right behind the core. All 24 must be zero, because callers
        // fill in just the fields they use.
        const auto* extra = reinterpret_cast<const unsigned char*>(r) + sizeof(MINIRECORDCORE);
        EXPECT_EQ(std::count(extra, extra + 24, 0), 24);
    }
    EXPECT_EQ(n, 3);
}

TEST_F(RecordsTest, InsertsFirstAtTheEndAndAfterARecordAndQueriesBothWays) {
    Row* b = Named("b");
    Row* d = Named("d");
    // The list grows as b, then b d, then a b d; inserting after b gives a b c d, and inserting
    // after the last record d gives a b c d e.
    ASSERT_TRUE(Insert(cnr, b, Order(CMA_END)));
    ASSERT_TRUE(Insert(cnr, d, Order(CMA_END)));
    ASSERT_TRUE(Insert(cnr, Named("a"), Order(CMA_FIRST)));
    ASSERT_TRUE(Insert(cnr, Named("c"), Rec(b)));
    ASSERT_TRUE(Insert(cnr, Named("e"), Rec(d)));
    EXPECT_EQ(Names(cnr), (Texts{"a", "b", "c", "d", "e"}));

    Texts backwards;
    for (PRECORDCORE r = Query(cnr, nullptr, CMA_LAST); r; r = Query(cnr, r, CMA_PREV)) backwards.emplace_back(r->pszIcon);
    EXPECT_EQ(backwards, (Texts{"e", "d", "c", "b", "a"}));
    EXPECT_EQ(Query(cnr, Rec(d), CMA_NEXT)->pszIcon, std::string("e"));

    // Five records less two leaves 3. CMA_FREE also releases them, so b and d must not be used
    // from here on.
    EXPECT_EQ(Remove(cnr, {Rec(b), Rec(d)}, CMA_FREE | CMA_INVALIDATE), 3);
    EXPECT_EQ(Names(cnr), (Texts{"a", "c", "e"}));
    CNRINFO info;
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info))), static_cast<LONG>(sizeof info));
    EXPECT_EQ(info.cRecords, 3u);
    // The three columns come from the fixture; removing records leaves them alone.
    EXPECT_EQ(info.cFields, 3u);
    EXPECT_EQ(Remove(cnr, {}, CMA_FREE), 0);   // a count of 0 removes all
    // An empty container answers null for the first record, not the error value.
    EXPECT_EQ(Query(cnr, nullptr, CMA_FIRST), nullptr);
}

TEST_F(RecordsTest, ABatchGoesInInItsChainOrder) {
    AddRows(cnr, {"x", "y"});
    AddRows(cnr, {"p", "q", "r"});
    // The second batch lands whole behind the first, neither reversed nor mixed in.
    EXPECT_EQ(Names(cnr), (Texts{"x", "y", "p", "q", "r"}));
}

TEST_F(RecordsTest, RemovedWithoutFreeingARecordCanGoInAgain) {
    const std::vector<Row*> rows = AddRows(cnr, {"a", "b", "c"});
    // Without CMA_FREE the record leaves the list but keeps its memory, which is what allows the
    // same pointer to be inserted again below.
    EXPECT_EQ(Remove(cnr, {Rec(rows[0])}, CMA_INVALIDATE), 2);
    ASSERT_TRUE(Insert(cnr, rows[0], Order(CMA_END)));
    EXPECT_EQ(Names(cnr), (Texts{"b", "c", "a"}));
    // Not inserted any more, it can be freed on its own.
    EXPECT_EQ(Remove(cnr, {Rec(rows[0])}, 0), 2);
    // CM_FREERECORD takes an array of record pointers with a count, so even a single record needs
    // an array around it.
    PRECORDCORE array[] = {Rec(rows[0])};
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_FREERECORD, MPFROMP(array), MPFROMLONG(1))), TRUE);
}

TEST_F(RecordsTest, EmphasisIsSetQueriedAndReported) {
    const std::vector<Row*> rows = AddRows(cnr, {"a", "b", "c", "d"});
    // Takes the notices that filling the container caused, so that the comparison below starts
    // from nothing.
    Notes();
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[1]), CRA_SELECTED, true));
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[3]), CRA_SELECTED | CRA_SOURCE, true));
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[2]), CRA_INUSE, true));
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[0]), CRA_CURSORED, true));
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[2]), CRA_CURSORED, true));   // the cursor moves
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[1]), CRA_SELECTED, true));   // no change, no notice
    // Six calls give six notices, but not one each: the first four give one apiece, moving the
    // cursor gives two (row 0 loses it, then row 2 gains it), and selecting row 1 again gives
    // none.
    EXPECT_EQ(Notes({CN_EMPHASIS}), (std::vector<Note>{EmphasisNote(Rec(rows[1]), CRA_SELECTED),
                                                       EmphasisNote(Rec(rows[3]), CRA_SELECTED | CRA_SOURCE),
                                                       EmphasisNote(Rec(rows[2]), CRA_INUSE),
                                                       EmphasisNote(Rec(rows[0]), CRA_CURSORED),
                                                       EmphasisNote(Rec(rows[0]), CRA_CURSORED),
                                                       EmphasisNote(Rec(rows[2]), CRA_CURSORED)}));
    EXPECT_EQ(WithEmphasis(cnr, CRA_SELECTED), (std::vector<Row*>{rows[1], rows[3]}));
    // With two bits in the mask a record must have both: row 1 is selected but not a source, so it
    // is left out.
    EXPECT_EQ(WithEmphasis(cnr, CRA_SELECTED | CRA_SOURCE), (std::vector<Row*>{rows[3]}));
    EXPECT_EQ(WithEmphasis(cnr, CRA_CURSORED), (std::vector<Row*>{rows[2]}));
    EXPECT_EQ(WithEmphasis(cnr, CRA_INUSE), (std::vector<Row*>{rows[2]}));
    EXPECT_TRUE(SetEmphasis(cnr, Rec(rows[3]), CRA_SOURCE, false));
    EXPECT_TRUE(WithEmphasis(cnr, CRA_SOURCE).empty());
}

TEST_F(RecordsTest, ASingleSelectionContainerKeepsOneRecordSelected) {
    // Created without CCS_EXTENDSEL, so selecting c has to take the selection away from a.
    const HWND single = Create(0);
    const std::vector<Row*> rows = AddRows(single, {"a", "b", "c"});
    SetEmphasis(single, Rec(rows[0]), CRA_SELECTED, true);
    SetEmphasis(single, Rec(rows[2]), CRA_SELECTED, true);
    EXPECT_EQ(WithEmphasis(single, CRA_SELECTED), (std::vector<Row*>{rows[2]}));
}


// Compares the cells of one column. The storage pointer is whatever was sent as mp2 of
// CM_SORTRECORD, here a column, and its offStruct says where the PSZ lies in each record; sent
// without a column this function would read through null.
SHORT ByText(PRECORDCORE a, PRECORDCORE b, PVOID storage) {
    const ULONG offset = static_cast<PFIELDINFO>(storage)->offStruct;
    const char* x = *reinterpret_cast<PSZ*>(reinterpret_cast<char*>(a) + offset);
    const char* y = *reinterpret_cast<PSZ*>(reinterpret_cast<char*>(b) + offset);
    return static_cast<SHORT>(std::strcmp(x, y));
}
// Contradicts itself: it puts a before b and also b before a, so no order can satisfy it.
SHORT AlwaysLess(PRECORDCORE, PRECORDCORE, PVOID) { return -1; }
// Gives 0 for b2 and b1, which is how the test gets ties to check stability with.
SHORT ByFirstLetter(PRECORDCORE a, PRECORDCORE b, PVOID) { return static_cast<SHORT>(a->pszIcon[0] - b->pszIcon[0]); }

TEST_F(RecordsTest, SortingIsStableAndKeepsRecordsWhereTheyWereForABadFunction) {
    AddRows(cnr, {"b2", "a1", "c1", "b1", "a2"});
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(ByFirstLetter)), nullptr)), TRUE);
    EXPECT_EQ(Names(cnr), (Texts{"a1", "a2", "b2", "b1", "c1"}));   // equal first letters keep their order
    // Comparing whole texts now tells b2 from b1, so those two change places and the rest stay.
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(ByText)), MPFROMP(columns[0]))), TRUE);
    EXPECT_EQ(Names(cnr), (Texts{"a1", "a2", "b1", "b2", "c1"}));
    // Item order after the sort is what the queries walk.
    EXPECT_EQ(Query(cnr, Query(cnr, nullptr, CMA_LAST), CMA_PREV)->pszIcon, std::string("b2"));

    // Both the contradictory function and a missing one are refused, and the names checked below
    // are still in the order of the last good sort.
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(AlwaysLess)), nullptr)), FALSE);
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_SORTRECORD, nullptr, nullptr)), FALSE);
    EXPECT_EQ(Names(cnr), (Texts{"a1", "a2", "b1", "b2", "c1"}));
}

TEST_F(RecordsTest, BadRecordsFailAndChangeNothing) {
    const std::vector<Row*> rows = AddRows(cnr, {"a", "b"});
    Row* loose = Named("loose");                    // never inserted
    const HWND other = Create(CCS_EXTENDSEL);
    // A sound record, but held by the other container, so being readable memory is not enough to
    // be accepted.
    Row* foreign = AddRows(other, {"f"}).front();  // another container's
    // After the removal just the address of this record is left. The test passes it on and prints
    // it but does not read through it.
    Row* freed = AddRows(cnr, {"gone"}).front();
    ASSERT_EQ(Remove(cnr, {Rec(freed)}, CMA_FREE), 2);
    Notes();

    for (PRECORDCORE bad : {Rec(loose), Rec(foreign), Rec(freed), static_cast<PRECORDCORE>(nullptr)}) {
        SCOPED_TRACE(::testing::Message() << bad);
        // The good record stands first on purpose: a container that removed as it went would lose
        // a before it met the bad one, and the names at the end would show it.
        EXPECT_EQ(Remove(cnr, {Rec(rows[0]), bad}, CMA_FREE), -1);   // nothing of the batch goes
        // Null is fine as the reference for CMA_FIRST and CMA_LAST but an error for a step from a
        // record.
        EXPECT_EQ(Query(cnr, bad, CMA_NEXT), CMA_ERROR_RECORD);
        EXPECT_EQ(Query(cnr, bad, CMA_PREV), CMA_ERROR_RECORD);
        EXPECT_EQ(PVOIDFROMMR(Send(cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(bad), MPFROMSHORT(CRA_SELECTED))), CMA_ERROR_RECORD);
        EXPECT_FALSE(SetEmphasis(cnr, bad, CRA_SELECTED, true));
        // A null order fails too; it is not taken to mean the start or the end.
        EXPECT_FALSE(Insert(cnr, Named("x"), bad));   // after a record that is not here
        // With a count of 1 a null entry is a bad record, unlike a null array with a count of 0,
        // which stands for all records.
        PRECORDCORE array[] = {bad};
        EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INVALIDATERECORD, MPFROMP(array), MPFROM2SHORT(1, CMA_TEXTCHANGED))), FALSE);
        CNREDITDATA edit;
        edit.pRecord = bad;
        edit.pFieldInfo = columns[0];
        EXPECT_EQ(LONGFROMMR(Send(cnr, CM_OPENEDIT, MPFROMP(&edit))), FALSE);
    }
    EXPECT_FALSE(Insert(cnr, rows[0], Order(CMA_END)));   // inserted already
    EXPECT_FALSE(Insert(cnr, foreign, Order(CMA_END)));
    EXPECT_EQ(Names(cnr), (Texts{"a", "b"}));
    EXPECT_EQ(Names(other), (Texts{"f"}));
    // Refused calls must also stay silent: no emphasis notice and no edit begun.
    EXPECT_TRUE(Notes({CN_EMPHASIS, CN_BEGINEDIT}).empty());
}

TEST_F(RecordsTest, BadCountsAndInsertRecordsFail) {
    EXPECT_EQ(PVOIDFROMMR(Send(cnr, CM_ALLOCRECORD, MPFROMLONG(8), MPFROMLONG(0))), nullptr);
    EXPECT_EQ(PVOIDFROMMR(Send(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(0))), nullptr);
    Row* row = Named("a");
    RECORDINSERT insert;
    // The row and the order are good throughout, so each zero below is due to the one field that
    // is wrong at that point.
    insert.pRecordOrder = Order(CMA_END);
    insert.cRecordsInsert = 0;
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTRECORD, MPFROMP(row), MPFROMP(&insert))), 0);
    insert.cRecordsInsert = 2;   // the chain holds one record
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTRECORD, MPFROMP(row), MPFROMP(&insert))), 0);
    insert.cRecordsInsert = 1;
    // The chain and the count agree now, which leaves the wrong structure size as the reason to
    // refuse.
    insert.cb = 4;
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTRECORD, MPFROMP(row), MPFROMP(&insert))), 0);
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTRECORD, MPFROMP(row), nullptr)), 0);
    EXPECT_EQ(PVOIDFROMMR(Send(cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(Order(CMA_FIRST)), MPFROMSHORT(0))), CMA_ERROR_RECORD);
    EXPECT_TRUE(Names(cnr).empty());
}

TEST_F(RecordsTest, BadFieldInfoFailsAndChangesNothing) {
    const HWND other = Create(0);
    // Allocated by the other container and not inserted anywhere, whereas stranger is a plain
    // local that no container allocated.
    const PFIELDINFO foreign = static_cast<PFIELDINFO>(PVOIDFROMMR(Send(other, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(1))));
    FIELDINFO stranger;
    FIELDINFOINSERT insert;
    insert.pFieldInfoOrder = reinterpret_cast<PFIELDINFO>(CMA_END);
    insert.cFieldInfoInsert = 1;
    // The null and columns[0], which is in the container already, are bad for inserting. The next
    // loop leaves them out, since columns[0] is a valid reference there.
    for (PFIELDINFO bad : {foreign, &stranger, static_cast<PFIELDINFO>(nullptr), columns[0]}) {
        SCOPED_TRACE(::testing::Message() << bad);
        EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(bad), MPFROMP(&insert))), 0);
    }
    for (PFIELDINFO bad : {foreign, &stranger}) {
        EXPECT_EQ(LONGFROMMR(Send(cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(bad), MPFROMSHORT(CMA_NEXT))), -1);
        // A good column goes before the bad one, so a half-done removal would show up in the walk
        // at the end.
        PFIELDINFO array[] = {columns[1], bad};
        EXPECT_EQ(LONGFROMMR(Send(cnr, CM_REMOVEDETAILFIELDINFO, MPFROMP(array), MPFROM2SHORT(2, CMA_FREE))), -1);
        CNRINFO info;
        info.pFieldInfoLast = bad;
        EXPECT_EQ(LONGFROMMR(Send(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PFIELDINFOLAST))), FALSE);
    }
    insert.cFieldInfoInsert = 0;
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(foreign), MPFROMP(&insert))), 0);
    // The columns are as they were.
    std::vector<PFIELDINFO> walked;
    for (auto f = static_cast<PFIELDINFO>(PVOIDFROMMR(Send(cnr, CM_QUERYDETAILFIELDINFO, nullptr, MPFROMSHORT(CMA_FIRST)))); f;
         f = static_cast<PFIELDINFO>(PVOIDFROMMR(Send(cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(f), MPFROMSHORT(CMA_NEXT))))) {
        walked.push_back(f);
    }
    // Compares the pointers themselves in order, so a column replaced by an equal copy would fail
    // as well.
    EXPECT_EQ(walked, columns);
}

TEST_F(RecordsTest, ACellOffsetOutsideTheRecordShowsNothingAndNeverReads) {
    AddRows(cnr, {"a"});
    const PFIELDINFO wild = static_cast<PFIELDINFO>(PVOIDFROMMR(Send(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(1))));
    wild->flData = CFA_STRING;
    wild->offStruct = 4096;
    wild->pTitleData = const_cast<char*>("Wild");
    FIELDINFOINSERT insert;
    insert.pFieldInfoOrder = reinterpret_cast<PFIELDINFO>(CMA_END);
    insert.fInvalidateFieldInfo = TRUE;
    insert.cFieldInfoInsert = 1;
    // The insertion is accepted despite the offset and answers with the new number of columns, 3 +
    // 1 = 4. The offset matters when the cell is painted.
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(wild), MPFROMP(&insert))), 4);
    Idle();   // painted under the sanitizers without touching memory past the record
    EXPECT_EQ(LONGFROMMR(Send(cnr, CM_REMOVEDETAILFIELDINFO, MPFROMP(&wild), MPFROM2SHORT(1, CMA_FREE | CMA_INVALIDATE))), 3);
}

TEST_F(RecordsTest, ColumnsFollowTheWidestTextWhenTextsAreSaidToHaveChanged) {
    const std::vector<Row*> rows = AddRows(cnr, {"a", "b"});
    const LONG narrow = ColumnWidthOf(cnr, columns[0]);
    char wide[] = "a much longer name than the title";
    // The record will point into a local array, so the old text has to be put back before the test
    // returns.
    PSZ kept = rows[1]->core.pszIcon;
    rows[1]->core.pszIcon = wide;
    EXPECT_EQ(ColumnWidthOf(cnr, columns[0]), narrow);   // not measured while painting
    Idle();
    EXPECT_EQ(ColumnWidthOf(cnr, columns[0]), narrow);
    PRECORDCORE changed[] = {Rec(rows[1])};
    Send(cnr, CM_INVALIDATERECORD, MPFROMP(changed), MPFROM2SHORT(1, CMA_TEXTCHANGED));
    // The margin of 100 pels makes sure that the column was measured anew and did not just shift
    // by a few pels.
    EXPECT_GT(ColumnWidthOf(cnr, columns[0]), narrow + 100);
    rows[1]->core.pszIcon = kept;
    // No array and a count of 0 stand for all records. The column has to shrink back, so the width
    // follows the current texts and is not merely the widest seen so far.
    Send(cnr, CM_INVALIDATERECORD, nullptr, MPFROM2SHORT(0, CMA_TEXTCHANGED));
    EXPECT_EQ(ColumnWidthOf(cnr, columns[0]), narrow);
}

TEST_F(RecordsTest, TheSplitIsSetAndReadBack) {
    CNRINFO info;
    info.pFieldInfoLast = columns[0];
    info.xVertSplitbar = 120;
    // The flags name the two fields to take from info; the window attributes checked below are
    // still the ones from before.
    ASSERT_EQ(LONGFROMMR(Send(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PFIELDINFOLAST | CMA_XVERTSPLITBAR))), TRUE);
    CNRINFO back;
    Send(cnr, CM_QUERYCNRINFO, MPFROMP(&back), MPFROMSHORT(sizeof back));
    EXPECT_EQ(back.pFieldInfoLast, columns[0]);
    EXPECT_EQ(back.xVertSplitbar, 120);
    EXPECT_EQ(back.flWindowAttr, CV_DETAIL | CA_DETAILSVIEWTITLES);
    // Removing the column that ends the left pane ends the split.
    ASSERT_EQ(LONGFROMMR(Send(cnr, CM_REMOVEDETAILFIELDINFO, MPFROMP(&columns[0]), MPFROM2SHORT(1, CMA_FREE))), 2);
    Send(cnr, CM_QUERYCNRINFO, MPFROMP(&back), MPFROMSHORT(sizeof back));
    EXPECT_EQ(back.pFieldInfoLast, nullptr);
}

PFNWP g_containerProc = nullptr;
std::vector<ULONG> g_presParamsSeen;
// Notes the presentation parameter and passes every message on, so the container goes on working
// as usual. g_containerProc must hold the replaced procedure by the time messages arrive.
MRESULT WatchPresParams(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PRESPARAMCHANGED) g_presParamsSeen.push_back(ULONGFROMMP(mp1));
    return g_containerProc(hwnd, msg, mp1, mp2);
}

TEST_F(RecordsTest, FontAndBackgroundFromTheOwnerReachASubclassAndChangeTheLook) {
    const std::vector<Row*> rows = AddRows(cnr, {"a", "b"});
    g_presParamsSeen.clear();
    g_containerProc = WinSubclassWindow(cnr, WatchPresParams);
    QUERYRECORDRECT query;
    query.pRecord = Rec(rows[0]);
    RECTL before{}, after{};
    Send(cnr, CM_QUERYRECORDRECT, MPFROMP(&before), MPFROMP(&query));
    static const char font[] = "20.Helv";
    // sizeof counts the terminating zero too: seven characters and the zero make 8 bytes.
    WinSetPresParam(cnr, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    ULONG green = 0x00C000;
    WinSetPresParam(cnr, PP_BACKGROUNDCOLOR, sizeof green, &green);
    Idle();
    Send(cnr, CM_QUERYRECORDRECT, MPFROMP(&after), MPFROMP(&query));
    EXPECT_EQ(g_presParamsSeen, (std::vector<ULONG>{PP_FONTNAMESIZE, PP_BACKGROUNDCOLOR}));
    EXPECT_GT(after.yTop - after.yBottom, before.yTop - before.yBottom);
    // y counts upwards from the bottom edge, so a height of 20 is near the foot of the window,
    // where the background shows.
    EXPECT_EQ(Look(cnr).At(200, 20), green);   // below the two rows
}

}  // namespace
}  // namespace pm::test
