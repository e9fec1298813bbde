/*
 * Runs a container control inside an owner window and records what it tells its owner. The owner's
 * WM_CONTROL handler turns each notification into a Note in a shared list and answers the ones
 * that need a reply; a test then takes the notes out with Notes. Rows go in through the
 * container's own messages, with texts kept in a shared set so that an edit can replace them and
 * TearDown can free the rest. To click a cell, the control's internal geometry is turned into a
 * desktop point.
 */
#include "cnr_fixture.h"

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <set>

#include "controls/container/cnr_data.h"
#include "control_data.h"
#include "string_columns.h"

namespace pm::test {
namespace {

constexpr USHORT kCnrId = 400;

// The list is static because the handler is a free function with no access to the fixture. It
// survives from test to test, so SetUp has to clear it.
std::vector<Note>& Noted() {
    static std::vector<Note> notes;
    return notes;
}

// Texts the owner allocated, freed when the test ends (removed rows leave theirs here).
std::set<char*>& Heap() {
    static std::set<char*> heap;
    return heap;
}

// Uses malloc because Realloc and TearDown release texts with std::free. The pointer is registered
// in Heap, which makes TearDown responsible for it.
char* NewText(const std::string& text) {
    char* p = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(p, text.c_str(), text.size() + 1);
    Heap().insert(p);
    return p;
}

std::string TextOf(PSZ* cell) { return cell && *cell ? *cell : ""; }

// Answers CN_REALLOCPSZ by replacing the cell's text with a zeroed buffer; the old content is not
// carried over. A limit other than 0 caps the size and writes it back for the control to see: 10
// bytes asked with a limit of 4 become 4.
MRESULT Realloc(CNREDITDATA& edit) {
    if (g_reallocLimit) edit.cbText = std::min(edit.cbText, g_reallocLimit);
    if (*edit.ppszText) {
        // Taken out of the set before it is freed, otherwise TearDown would free it a second time.
        Heap().erase(*edit.ppszText);
        std::free(*edit.ppszText);
    }
    *edit.ppszText = nullptr;
    if (edit.cbText) {
        *edit.ppszText = static_cast<char*>(std::calloc(edit.cbText, 1));
        Heap().insert(*edit.ppszText);
    }
    return MRFROMLONG(TRUE);
}

// For WM_CONTROL the low half of mp1 is the control's id and the high half the notification code.
// What mp2 points to depends on that code, so each case casts it differently.
MRESULT OwnerNotified(HWND, ULONG, MPARAM mp1, MPARAM mp2) {
    Note note;
    note.code = SHORT2FROMMP(mp1);
    MRESULT answer = nullptr;
    // Other controls' notifications are kept by their code alone.
    switch (SHORT1FROMMP(mp1) == kCnrId ? note.code : 0) {
    case CN_EMPHASIS: {
        const auto* e = static_cast<const NOTIFYRECORDEMPHASIS*>(PVOIDFROMMP(mp2));
        note.record = e->pRecord;
        note.mask = e->fEmphasisMask;
        break;
    }
    case CN_ENTER: {
        const auto* e = static_cast<const NOTIFYRECORDENTER*>(PVOIDFROMMP(mp2));
        note.record = e->pRecord;
        note.key = e->fKey;
        break;
    }
    // Here mp2 is the record itself, not a structure that holds one.
    case CN_CONTEXTMENU: note.record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp2)); break;
    case CN_BEGINEDIT:
    case CN_ENDEDIT:
    case CN_REALLOCPSZ: {
        auto* e = static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2));
        note.record = e->pRecord;
        note.column = e->pFieldInfo;
        note.cbText = e->cbText;
        // The text is copied before Realloc runs, since that frees the buffer it is read from.
        note.text = TextOf(e->ppszText);
        if (note.code == CN_REALLOCPSZ) answer = Realloc(*e);
        break;
    }
    case CN_INITDRAG: {
        const auto* e = static_cast<const CNRDRAGINIT*>(PVOIDFROMMP(mp2));
        note.record = e->pRecord;
        note.x = e->x;
        note.y = e->y;
        break;
    }
    case CN_DRAGOVER:
    case CN_DROP:
    case CN_DRAGLEAVE: {
        const auto* e = static_cast<const CNRDRAGINFO*>(PVOIDFROMMP(mp2));
        note.record = e->pRecord;
        note.drag = e->pDragInfo;
        // Tells the container that a drop is accepted here and would be a link.
        if (note.code == CN_DRAGOVER) answer = MRFROM2SHORT(DOR_DROP, DO_LINK);
        break;
    }
    default: break;
    }
    Noted().push_back(note);
    return answer;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "{code " << n.code << " record " << n.record << " mask " << n.mask << " key " << n.key << " column "
               << n.column << " cb " << n.cbText << " text '" << n.text << "' at " << n.x << "," << n.y << "}";
}

void CnrTest::SetUp() {
    Noted().clear();
    g_reallocLimit = 0;
    // The handler is installed before the container exists, so notifications sent during its
    // creation are recorded too.
    React(owner, {WM_CONTROL, OwnerNotified});
    cnr = Create(CCS_EXTENDSEL);
    ASSERT_NE(cnr, NULLHANDLE);
}

void CnrTest::TearDown() {
    // The windows go first: destroying the owner also destroys its container, whose records still
    // point to the texts freed below.
    WinDestroyWindow(owner);
    for (char* p : Heap()) std::free(p);
    Heap().clear();
}

HWND CnrTest::Create(ULONG style) {
    const HWND h = WinCreateWindow(owner, WC_CONTAINER, "", WS_VISIBLE | CCS_MINIRECORDCORE | style, 10, 10, 380, 280, owner,
                                   HWND_TOP, kCnrId, nullptr, nullptr);
    if (!h) return h;
    // The offsets count from the start of the record, and the container reads each cell's text
    // pointer there. The name column uses the record core's own pszIcon; only "Size" is read-only.
    const cnr_demo::StringColumn wanted[] = {
        {"Name", offsetof(MINIRECORDCORE, pszIcon), CFA_LEFT | CFA_SEPARATOR | CFA_HORZSEPARATOR},
        {"Size", offsetof(Row, size), CFA_RIGHT | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_FIREADONLY},
        {"Note", offsetof(Row, note), CFA_LEFT | CFA_HORZSEPARATOR}};
    const std::vector<PFIELDINFO> made = cnr_demo::AddStringColumns(h, wanted);
    CNRINFO info;
    info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
    WinSendMsg(h, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR));
    // SetUp assigns cnr only after this returns, so columns keeps those of the first container and
    // later ones do not overwrite them.
    if (!cnr) columns = made;
    return h;
}

// Returns the row if the container took it and null if it refused.
Row* CnrTest::Insert(HWND target, Row* row, PRECORDCORE after) {
    RECORDINSERT insert;
    insert.pRecordOrder = after;
    insert.fInvalidateRecord = TRUE;
    insert.cRecordsInsert = 1;
    return WinSendMsg(target, CM_INSERTRECORD, MPFROMP(row), MPFROMP(&insert)) ? row : nullptr;
}

// Allocates all records in one call, gives them texts and inserts them together at the end. The
// container adds the size asked for to its own MINIRECORDCORE, hence the subtraction. The names
// must not be empty, because the first row leads the insertion.
std::vector<Row*> CnrTest::AddRows(HWND target, const std::vector<std::string>& names) {
    auto* row = static_cast<Row*>(PVOIDFROMMR(WinSendMsg(target, CM_ALLOCRECORD, MPFROMLONG(sizeof(Row) - sizeof(MINIRECORDCORE)),
                                                        MPFROMLONG(static_cast<LONG>(names.size())))));
    std::vector<Row*> rows;
    // The allocated records come as a chain linked through preccNextRecord.
    for (std::size_t i = 0; i < names.size(); ++i, row = reinterpret_cast<Row*>(row->core.preccNextRecord)) {
        row->core.pszIcon = NewText(names[i]);
        row->name = row->core.pszIcon;
        row->size = NewText(std::to_string(i + 1));
        row->note = NewText("note " + names[i]);
        rows.push_back(row);
    }
    RECORDINSERT insert;
    insert.pRecordOrder = reinterpret_cast<PRECORDCORE>(CMA_END);
    insert.fInvalidateRecord = TRUE;
    insert.cRecordsInsert = static_cast<ULONG>(rows.size());
    EXPECT_EQ(LONGFROMMR(WinSendMsg(target, CM_INSERTRECORD, MPFROMP(rows.front()), MPFROMP(&insert))) > 0, true);
    return rows;
}

std::vector<std::string> CnrTest::Names(HWND target) {
    std::vector<std::string> names;
    auto r = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(target, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    // Each record found is the start for the next query. The walk ends at null after the last
    // record, or at CMA_ERROR_RECORD on failure.
    for (; r && r != CMA_ERROR_RECORD; r = static_cast<PRECORDCORE>(PVOIDFROMMR(
                                          WinSendMsg(target, CM_QUERYRECORD, MPFROMP(r), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))))) {
        names.emplace_back(r->pszIcon ? r->pszIcon : "");
    }
    return names;
}

std::vector<Row*> CnrTest::WithEmphasis(HWND target, ULONG mask) {
    std::vector<Row*> out;
    // CMA_FIRST starts the search at the first record; after that, each hit is passed back in to
    // continue behind it.
    auto r = reinterpret_cast<PRECORDCORE>(CMA_FIRST);
    while ((r = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(target, CM_QUERYRECORDEMPHASIS, MPFROMP(r), MPFROMSHORT(static_cast<USHORT>(mask))))))) {
        if (r == CMA_ERROR_RECORD) break;
        out.push_back(reinterpret_cast<Row*>(r));
    }
    return out;
}

// Gives the middle of a cell in window coordinates: edges at 10 and 50 give 30.
POINTL CnrTest::RowPoint(HWND target, int index, int column) const {
    auto& data = *ctl::DataOf<ctl::CnrData>(target);
    const ctl::CnrGeometry g = ctl::GeometryOf(target, data);
    const RECTL cell = ctl::CellRect(g, data, index, data.columns[static_cast<std::size_t>(column)]);
    return {(cell.xLeft + cell.xRight) / 2, (cell.yBottom + cell.yTop) / 2};
}

LONG CnrTest::ColumnWidthOf(HWND target, PFIELDINFO column) {
    return ctl::ColumnWidth(*ctl::DataOf<ctl::CnrData>(target), column);
}

POINTL CnrTest::RowOnDesktop(HWND target, int index, int column) const {
    const POINTL p = RowPoint(target, index, column);
    return OnDesktop(target, p.x, p.y);
}

void CnrTest::ClickRow(HWND target, int index, int column, USHORT kc) {
    const POINTL p = RowOnDesktop(target, index, column);
    // Only one modifier key is pressed, Shift before Ctrl before Alt, even if kc holds several. It
    // stays down around the click, as a user would hold it.
    const USHORT vk = (kc & KC_SHIFT) ? VK_SHIFT : (kc & KC_CTRL) ? VK_CTRL : (kc & KC_ALT) ? VK_ALT : 0;
    if (vk) desktop.KeyDown(vk, 0, kc);
    desktop.Click(p.x, p.y);
    if (vk) desktop.KeyUp(vk, 0, 0);
    Idle();
}

// Returns the notes with the given codes, or all of them if no code is given. The whole list is
// cleared either way, so notes that were not asked for are lost and the next call sees only newer
// ones.
std::vector<Note> CnrTest::Notes(std::vector<USHORT> codes) {
    std::vector<Note> out;
    for (const Note& n : Noted()) {
        if (codes.empty() || std::find(codes.begin(), codes.end(), n.code) != codes.end()) out.push_back(n);
    }
    Noted().clear();
    return out;
}

}  // namespace pm::test
