// The record of a container window and the pieces of the control that share it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "pm/container.h"

namespace pm::ctl {

// A record the container handed out: its memory, and where it stands while inserted.
struct RecordSlot {
    std::unique_ptr<std::byte[]> memory;
    std::size_t size = 0;   // header and the caller's bytes
    bool inserted = false;
    PRECORDCORE prev = nullptr;   // item order, while inserted
    PRECORDCORE next = nullptr;
    int index = 0;                // position in item order, when the row table is current
};

// A FIELDINFO the container handed out.
struct ColumnSlot {
    std::unique_ptr<FIELDINFO> info;
    bool inserted = false;
    LONG titleWidth = 0;   // as last measured
    LONG cellWidth = 0;    // the widest cell, as last measured
};

enum class Pane { Left = 0, Right = 1 };

// The open cell editor.
struct CellEdit {
    HWND field = NULLHANDLE;   // the entry field over the cell
    PRECORDCORE record = nullptr;
    PFIELDINFO column = nullptr;
    bool ending = false;       // guards against the editor's own focus loss while it closes
    bool focusLeaving = false; // closing because the focus went elsewhere: leave it there
};

// Pointer work in progress.
struct PointerWork {
    enum class Kind { None, Press, SplitBar } kind = Kind::None;
    LONG splitGrab = 0;                    // split bar: pointer x minus bar x at the press
    PRECORDCORE editCandidate = nullptr;   // a press on the cursored, selected row: edit after a pause
    PFIELDINFO editColumn = nullptr;
    PRECORDCORE narrowOnClick = nullptr;   // a press on one of several selected: select it alone on a click
};

struct CnrData {
    HWND hwnd = NULLHANDLE;
    std::unordered_map<PRECORDCORE, RecordSlot> records;   // every record handed out
    PRECORDCORE first = nullptr;                           // item order
    PRECORDCORE last = nullptr;
    int count = 0;
    // Item order as a table, rebuilt on demand after insertions and removals.
    std::vector<PRECORDCORE> rows;
    bool rowsStale = false;

    std::unordered_map<PFIELDINFO, ColumnSlot> fields;   // every FIELDINFO handed out
    std::vector<PFIELDINFO> columns;                      // inserted, in column order

    ULONG windowAttr = CV_DETAIL;
    PFIELDINFO lastLeft = nullptr;   // the split: last column of the left pane
    LONG splitX = 0;                 // the split bar's left edge
    LONG lineSpacing = 0;

    int top = 0;                        // the first row in view
    std::array<LONG, 2> scrollX{0, 0};  // each pane's sideways scroll
    LONG rowHeight = 1;                 // from the font
    LONG titleHeight = 1;
    // Advances of the printable ASCII characters in the font, measured once each (-1: not
    // yet): a text's width is the sum of its characters' advances.
    std::array<LONG, 128> asciiAdvance{};

    PRECORDCORE cursor = nullptr;
    PRECORDCORE anchor = nullptr;   // where a Shift range starts
    bool focused = false;
    PFIELDINFO editColumnHint = nullptr;   // the column a click was last in (F2 edits it)

    PointerWork pointer;
    CellEdit edit;
    PRECORDCORE dropTarget = nullptr;   // target emphasis while something is dragged over
    bool dropOverEmpty = false;         //   or the whole container, over empty space
    int autoScroll = 0;                 // rows a tick while a drag rests near an edge (-1 up, 1 down)
    POINTL dragPoint;                   // where the dragged pointer last was

    HWND vbar = NULLHANDLE;
    std::array<HWND, 2> hbars{NULLHANDLE, NULLHANDLE};
};

// --- the procedure (container_control.cpp)
// Sends the owner a notification and hands back its answer (0 when the container is gone).
MRESULT AskOwner(HWND hwnd, USHORT code, MPARAM data);

// --- records (cnr_records.cpp)
bool IsMini(HWND hwnd);   // CCS_MINIRECORDCORE
RecordSlot* SlotOf(CnrData& data, PRECORDCORE record);
RecordSlot* InsertedSlot(CnrData& data, PRECORDCORE record);   // null unless inserted here
const std::vector<PRECORDCORE>& Rows(CnrData& data);           // item order
int IndexOf(CnrData& data, PRECORDCORE record);
PRECORDCORE RowAt(CnrData& data, int index);   // null outside
// The cell text of a record in a column; null when there is none or the offset is outside.
PSZ* CellOf(CnrData& data, PRECORDCORE record, const FIELDINFO& column);
PSZ* CellIn(const RecordSlot& slot, const FIELDINFO& column);
MRESULT RecordMessage(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2);
// Sets or clears emphasis on a record and tells the owner when it changed; false when the
// container is gone afterwards.
bool ChangeEmphasis(HWND hwnd, CnrData& data, PRECORDCORE record, ULONG attrs, bool on);
void ForgetRecord(CnrData& data, PRECORDCORE record);   // the record leaves the view

// --- columns and layout (cnr_columns.cpp, cnr_layout.cpp)
MRESULT ColumnMessage(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2);
void MeasureFont(HWND hwnd, CnrData& data);
// Measures cells again: of every record (null) or of the given ones, in every column.
void MeasureCells(HWND hwnd, CnrData& data, const std::vector<PRECORDCORE>* only);
LONG ColumnWidth(const CnrData& data, PFIELDINFO column);
bool IsVisibleColumn(const FIELDINFO& column);

constexpr LONG kSplitBarWidth = 4;
constexpr LONG kCellPad = 6;   // each side of a cell's text

struct PaneGeometry {
    RECTL area;        // titles and rows of the pane (window coordinates)
    LONG contentWidth = 0;
    std::size_t firstColumn = 0;   // the pane's columns: [firstColumn, endColumn)
    std::size_t endColumn = 0;
};
struct CnrGeometry {
    RECTL view;        // everything but the scroll bars
    RECTL rows;        // where rows are (below the titles), across both panes
    bool split = false;
    std::array<PaneGeometry, 2> panes;   // Right only when split
    RECTL splitBar;    // empty unless split
    RECTL vbar;
    std::array<RECTL, 2> hbars;
    LONG rowHeight = 1;
    LONG titleHeight = 0;   // 0 without titles
    int visibleRows = 1;    // whole rows that fit
};
CnrGeometry GeometryOf(HWND hwnd, CnrData& data);
Pane PaneAt(const CnrGeometry& g, POINTL p);
Pane PaneOfColumn(const CnrData& data, PFIELDINFO column);   // Left for none
// The row at a height (may lie past the ends), and the column at a point (null for none).
int RowIndexAtY(const CnrGeometry& g, const CnrData& data, LONG y);
PFIELDINFO ColumnAt(const CnrGeometry& g, const CnrData& data, POINTL p);
// A cell's rectangle in window coordinates (unclipped).
RECTL CellRect(const CnrGeometry& g, const CnrData& data, int row, PFIELDINFO column);
int LastTop(const CnrGeometry& g, const CnrData& data);
void SyncBars(HWND hwnd, CnrData& data);
void CreateBars(HWND hwnd, CnrData& data);
bool ScrollRowsTo(HWND hwnd, CnrData& data, int top);   // true when it moved
bool ScrollPaneTo(HWND hwnd, CnrData& data, Pane pane, LONG x);
bool ScrollIntoView(HWND hwnd, CnrData& data, PRECORDCORE record);
void KeepInRange(HWND hwnd, CnrData& data);   // after the rows, the columns or the size changed
MRESULT Scrolled(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT QueryRecordRect(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
void RedrawView(HWND hwnd);
void RedrawRecord(HWND hwnd, CnrData& data, PRECORDCORE record);

// --- split bar and container information (cnr_splitbar.cpp)
MRESULT QueryInfo(CnrData& data, MPARAM mp1, MPARAM mp2);
MRESULT SetInfo(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
bool OnSplitBar(const CnrGeometry& g, POINTL p);
void DragSplitBar(HWND hwnd, CnrData& data, LONG pointerX);

// --- painting (cnr_paint.cpp)
void PaintContainer(HWND hwnd, CnrData& data);

// --- input and selection (cnr_input.cpp)
bool IsExtendedSel(HWND hwnd);
bool IsMultipleSel(HWND hwnd);
MRESULT CnrChar(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
MRESULT CnrButtonDown(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT CnrButtonUp(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
MRESULT CnrPointerMoved(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
MRESULT CnrClick(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
MRESULT CnrContextMenu(HWND hwnd, CnrData& data, MPARAM mp1, bool byKey);
MRESULT CnrWheel(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
void CnrTimer(HWND hwnd, CnrData& data, USHORT id);
void FocusChanged(HWND hwnd, CnrData& data, bool receiving);
// Makes a record the cursored one (and selects as a click with `kc` would); false when the
// container is gone afterwards.
bool SelectByUser(HWND hwnd, CnrData& data, PRECORDCORE record, USHORT kc, bool byKey);
constexpr USHORT kEditTimer = 0x7F01;
constexpr USHORT kAutoScrollTimer = 0x7F02;

// --- direct editing (cnr_edit.cpp)
MRESULT OpenEdit(HWND hwnd, CnrData& data, PRECORDCORE record, PFIELDINFO column);
// Ends the edit: keeping the typed text (CN_REALLOCPSZ, then CN_ENDEDIT), cancelling it
// (CN_ENDEDIT only), or dropping it without a word (its record is leaving). False when none was open.
enum class EditEnd { Keep, Cancel, Drop };
bool CloseEdit(HWND hwnd, CnrData& data, EditEnd how);
MRESULT EditNotice(HWND hwnd, CnrData& data, MPARAM mp1);   // WM_CONTROL from the editor
// Keeps the open editor over its cell after scrolling or a change of layout.
void PlaceEditor(HWND hwnd, CnrData& data);
bool CanEdit(HWND hwnd, CnrData& data, PRECORDCORE record, PFIELDINFO column);
PFIELDINFO FirstEditableColumn(HWND hwnd, CnrData& data, PRECORDCORE record);
constexpr USHORT kEditorId = 0x7F10;

// --- sorting (cnr_sort.cpp)
MRESULT SortRecords(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);

// --- drag notifications (cnr_drag.cpp)
MRESULT BeginDrag(HWND hwnd, CnrData& data, MPARAM mp1);
MRESULT DragOver(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
MRESULT DragLeave(HWND hwnd, CnrData& data, MPARAM mp1);
MRESULT Drop(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2);
void AutoScrollTick(HWND hwnd, CnrData& data);

}  // namespace pm::ctl
