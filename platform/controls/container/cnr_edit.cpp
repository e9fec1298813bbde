// Direct editing of a cell: an entry field over it, opened by the user or CM_OPENEDIT; ending
// it hands the text to the owner's buffer (CN_REALLOCPSZ), cancelling leaves the cell alone.
#include <algorithm>
#include <cstring>
#include <string>

#include "cnr_data.h"
#include "pm/entryfield.h"
#include "relations.h"
#include "utf8.h"

namespace pm::ctl {
namespace {

// An edit starts in OpenEdit, which lays an entry field over a cell and remembers it in data.edit;
// that record is the shared state, and an empty field handle there means no edit is open.
// CloseEdit is the way out for Enter, Esc, a lost focus and a second OpenEdit: it copies the typed
// text, destroys the field, clears data.edit, and has StoreText fill the owner's buffer when the
// text is kept. The owner is called in the middle of these steps and may remove the record, the
// column or the container, so each is looked up again before further use.
constexpr USHORT kEditLimit = 0x7FFF;

bool IsInsertedColumn(const CnrData& data, PFIELDINFO column) {
    return column && std::find(data.columns.begin(), data.columns.end(), column) != data.columns.end();
}

ULONG PaneIdOf(const CnrData& data, PFIELDINFO column) {
    return PaneOfColumn(data, column) == Pane::Right ? CID_RIGHTDVWND : CID_LEFTDVWND;
}

CNREDITDATA EditDataOf(HWND hwnd, CnrData& data, PRECORDCORE record, PFIELDINFO column) {
    CNREDITDATA edit;
    edit.hwndCnr = hwnd;
    edit.pRecord = record;
    edit.pFieldInfo = column;
    edit.ppszText = CellOf(data, record, *column);
    // The size counts the terminator, so "abc" gives 4, while a cell whose pointer is null gives
    // 0.
    edit.cbText = edit.ppszText && *edit.ppszText ? static_cast<ULONG>(std::strlen(*edit.ppszText) + 1) : 0;
    edit.id = PaneIdOf(data, column);
    return edit;
}

std::string EditorText(HWND field) {
    // One character more than the length leaves room for the terminator; the resize below cuts the
    // string to the characters really copied.
    std::string text(static_cast<std::size_t>(std::max<LONG>(0, WinQueryWindowTextLength(field))) + 1, '\0');
    const LONG n = WinQueryWindowText(field, static_cast<LONG>(text.size()), text.data());
    text.resize(static_cast<std::size_t>(std::max<LONG>(0, n)));
    return text;
}

// The owner makes a buffer of the size it answers in cbText; the text goes in as far as fits.
void StoreText(HWND hwnd, CnrData& data, PRECORDCORE record, PFIELDINFO column, const std::string& text) {
    CNREDITDATA edit = EditDataOf(hwnd, data, record, column);
    if (!edit.ppszText) return;
    // "Hello" asks for 6 bytes. If the owner answers with cbText 4, FitBytes below gets a limit of
    // 3 and the last byte stays free for the terminator.
    edit.cbText = static_cast<ULONG>(text.size() + 1);
    if (!AskOwner(hwnd, CN_REALLOCPSZ, MPFROMP(&edit))) return;
    // The owner's answer may have removed the record or the column.
    if (!InsertedSlot(data, record) || !IsInsertedColumn(data, column)) return;
    // The cell is read again because the owner puts its new buffer there while it answers
    // CN_REALLOCPSZ.
    PSZ* cell = CellOf(data, record, *column);
    if (!cell || !*cell || edit.cbText == 0) return;
    const std::size_t n = FitBytes(text, edit.cbText - 1);
    std::memcpy(*cell, text.data(), n);
    (*cell)[n] = '\0';
    const std::vector<PRECORDCORE> changed{record};
    // The new text may change the column's width, so it is measured before the scroll positions
    // are brought back into range.
    MeasureCells(hwnd, data, &changed);
    KeepInRange(hwnd, data);
    RedrawView(hwnd);
}

}  // namespace

bool CanEdit(HWND hwnd, CnrData& data, PRECORDCORE record, PFIELDINFO column) {
    // The column is searched for by address before its flags are read, so a remembered column that
    // has since been removed is refused without being touched.
    if (!column || !IsInsertedColumn(data, column) || (WinQueryWindowULong(hwnd, QWL_STYLE) & CCS_READONLY)) return false;
    if ((column->flData & (CFA_FIREADONLY | CFA_INVISIBLE)) || !(column->flData & CFA_STRING)) return false;
    // Only the place for the text must exist: a cell whose pointer is still null can be edited and
    // opens empty.
    return InsertedSlot(data, record) && !(record->flRecordAttr & CRA_RECORDREADONLY) && CellOf(data, record, *column);
}

PFIELDINFO FirstEditableColumn(HWND hwnd, CnrData& data, PRECORDCORE record) {
    for (const PFIELDINFO column : data.columns) {
        if (CanEdit(hwnd, data, record, column)) return column;
    }
    return nullptr;
}

MRESULT OpenEdit(HWND hwnd, CnrData& data, PRECORDCORE record, PFIELDINFO column) {
    if (data.edit.field && !CloseEdit(hwnd, data, EditEnd::Keep)) return MRFROMLONG(FALSE);
    // Closing the earlier edit notifies the owner, and CloseEdit answers true even when the
    // container is gone afterwards, hence the window check first.
    if (!WinIsWindow(NULLHANDLE, hwnd) || !CanEdit(hwnd, data, record, column)) return MRFROMLONG(FALSE);
    ScrollIntoView(hwnd, data, record);
    CNREDITDATA begin = EditDataOf(hwnd, data, record, column);
    if (!NotifyOwner(hwnd, CN_BEGINEDIT, MPFROMP(&begin))) return MRFROMLONG(FALSE);
    // Asked a second time because the owner may have changed the record or the column during
    // CN_BEGINEDIT.
    if (!CanEdit(hwnd, data, record, column)) return MRFROMLONG(FALSE);
    PSZ* cell = CellOf(data, record, *column);
    const HWND field = WinCreateWindow(hwnd, WC_ENTRYFIELD, *cell ? *cell : "", WS_VISIBLE | ES_AUTOSCROLL | ES_MARGIN, 0, 0, 0,
                                       0, hwnd, HWND_TOP, kEditorId, nullptr, nullptr);
    if (!field) return MRFROMLONG(FALSE);
    // Must be set before PlaceEditor, which finds the field and its cell here; the field was
    // created with no size.
    data.edit = {field, record, column};
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(kEditLimit), nullptr);
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
    PlaceEditor(hwnd, data);
    WinSetFocus(HWND_DESKTOP, field);
    RedrawRecord(hwnd, data, record);
    return MRFROMLONG(TRUE);
}

void PlaceEditor(HWND hwnd, CnrData& data) {
    if (!data.edit.field) return;
    const CnrGeometry g = GeometryOf(hwnd, data);
    const int row = IndexOf(data, data.edit.record);
    RECTL cell = CellRect(g, data, row, data.edit.column);
    const RECTL& pane = g.panes[static_cast<std::size_t>(PaneOfColumn(data, data.edit.column))].area;
    // Sideways the pane is the limit, in height the rows, since the pane's area includes the
    // titles. A cell from 80 to 200 in a pane ending at 150 gets a field 70 wide; a cell scrolled
    // right out comes out negative and is held at 0, so the edit stays open without showing.
    cell = {std::max(cell.xLeft, pane.xLeft), std::max(cell.yBottom, g.rows.yBottom), std::min(cell.xRight, pane.xRight),
            std::min(cell.yTop, g.rows.yTop)};
    const LONG cx = std::max<LONG>(0, cell.xRight - cell.xLeft), cy = std::max<LONG>(0, cell.yTop - cell.yBottom);
    WinSetWindowPos(data.edit.field, HWND_TOP, cell.xLeft, cell.yBottom, cx, cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
}

bool CloseEdit(HWND hwnd, CnrData& data, EditEnd how) {
    if (!data.edit.field || data.edit.ending) return false;
    // Moving the focus or destroying the field below can send EN_KILLFOCUS, and EditNotice would
    // then start a second close.
    data.edit.ending = true;
    const CellEdit edit = data.edit;
    const std::string text = EditorText(edit.field);
    if (!edit.focusLeaving && WinQueryFocus(HWND_DESKTOP) == edit.field) WinSetFocus(HWND_DESKTOP, hwnd);
    WinDestroyWindow(edit.field);
    // Cleared before the owner is called, so the container no longer counts as editing; the local
    // copies carry the record, column and text on.
    data.edit = {};
    RedrawView(hwnd);
    if (how == EditEnd::Drop) return true;
    if (how == EditEnd::Keep) StoreText(hwnd, data, edit.record, edit.column, text);
    if (!WinIsWindow(NULLHANDLE, hwnd) || !InsertedSlot(data, edit.record) || !IsInsertedColumn(data, edit.column)) return true;
    CNREDITDATA end = EditDataOf(hwnd, data, edit.record, edit.column);
    NotifyOwner(hwnd, CN_ENDEDIT, MPFROMP(&end));
    return true;
}

MRESULT EditNotice(HWND hwnd, CnrData& data, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == kEditorId && SHORT2FROMMP(mp1) == EN_KILLFOCUS && data.edit.field && !data.edit.ending) {
        // Set before closing, so that CloseEdit does not pull the focus back from the window that
        // is receiving it.
        data.edit.focusLeaving = true;
        CloseEdit(hwnd, data, EditEnd::Keep);
    }
    return nullptr;
}

}  // namespace pm::ctl
