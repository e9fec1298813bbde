// Containers in details view: records shown as rows of a table whose columns (FIELDINFO)
// read each cell's text from the record, with column titles, an optional split bar that
// divides the columns into two panes scrolled sideways on their own, selection, emphasis,
// direct editing of cells, sorting and drag notifications.
//
// Records. CM_ALLOCRECORD hands out records: a MINIRECORDCORE (with CCS_MINIRECORDCORE, else a
// RECORDCORE) followed by the caller's bytes, zero-filled, with cb set to the header's size;
// several come back linked through preccNextRecord. A record belongs to the container that
// allocated it and stays a valid pointer until CM_FREERECORD or CM_REMOVERECORD with CMA_FREE.
// The container shows the records inserted with CM_INSERTRECORD, in item order.
//
// Cells. Each column's offStruct is the byte offset, from the record's start, of a PSZ in the
// record (a UTF-8 text, null for none), read when the cell is drawn; a column whose offset
// lies outside the record shows nothing. Column widths follow the widest of the title and the
// cells (cxWidth 0) or stay as given; cells are measured when texts are said to have changed
// (CMA_TEXTCHANGED, inserting with invalidation, new columns, a new font), not when painting.
//
// Bad input gives a failure result and changes nothing: a record or FIELDINFO that this
// container did not allocate, one not inserted (or inserted already), a count of 0 where a
// count is needed, a record chain shorter than its count, a compare function that contradicts
// itself. Record queries answer (PRECORDCORE)-1 (CMA_ERROR_RECORD) for bad input, null when
// there is no such record.
//
// The owner hears through WM_CONTROL (mp1 SHORT1 the id, SHORT2 the CN_ code; mp2 the
// notification's record), sent; it may destroy the container in its answer.
#pragma once

#include "pm/drag.h"
#include "pm/win.h"

constexpr PCSZ WC_CONTAINER = "#37";

// Styles (a container without CCS_EXTENDSEL or CCS_MULTIPLESEL selects one record).
constexpr ULONG CCS_EXTENDSEL = 0x0001;      // click one, Ctrl+click toggles, Shift+click extends
constexpr ULONG CCS_MULTIPLESEL = 0x0002;    // every click toggles
constexpr ULONG CCS_SINGLESEL = 0x0004;
constexpr ULONG CCS_READONLY = 0x0008;       // no direct editing at all
constexpr ULONG CCS_MINIRECORDCORE = 0x0010; // records are MINIRECORDCOREs

// Record attributes (flRecordAttr) and emphasis.
constexpr ULONG CRA_SELECTED = 0x0001;
constexpr ULONG CRA_CURSORED = 0x0002;
constexpr ULONG CRA_SOURCE = 0x0004;         // the record a popup menu or a drag is about
constexpr ULONG CRA_INUSE = 0x0008;
constexpr ULONG CRA_TARGET = 0x0010;         // a drop would land on it
constexpr ULONG CRA_DROPONABLE = 0x0020;
constexpr ULONG CRA_RECORDREADONLY = 0x0040;
constexpr ULONG CRA_EMPHASIS_MASK = CRA_SELECTED | CRA_CURSORED | CRA_SOURCE | CRA_INUSE | CRA_TARGET;

struct MINIRECORDCORE {
    ULONG cb = 0;
    ULONG flRecordAttr = 0;
    POINTL ptlIcon;
    MINIRECORDCORE* preccNextRecord = nullptr;
    PSZ pszIcon = nullptr;
    HPOINTER hptrIcon = NULLHANDLE;
};
using PMINIRECORDCORE = MINIRECORDCORE*;

struct RECORDCORE {
    ULONG cb = 0;
    ULONG flRecordAttr = 0;
    POINTL ptlIcon;
    RECORDCORE* preccNextRecord = nullptr;
    PSZ pszIcon = nullptr;
    HPOINTER hptrIcon = NULLHANDLE;
    HPOINTER hptrMiniIcon = NULLHANDLE;
    HBITMAP hbmBitmap = NULLHANDLE;
    HBITMAP hbmMiniBitmap = NULLHANDLE;
    PVOID pTreeItemDesc = nullptr;
    PSZ pszText = nullptr;
    PSZ pszName = nullptr;
    PSZ pszTree = nullptr;
};
// Messages take and give records as PRECORDCORE; with CCS_MINIRECORDCORE they point to
// MINIRECORDCOREs, whose fields are RECORDCORE's first ones.
using PRECORDCORE = RECORDCORE*;

// Orders and flags. CMA_FIRST, CMA_END and CMA_LAST also stand in pointer fields
// ((PRECORDCORE)CMA_END) where a record or a FIELDINFO to insert after is asked for.
constexpr ULONG CMA_TOP = 0x0001;          // z-order of RECORDINSERT (details view has none: accepted, no effect)
constexpr ULONG CMA_BOTTOM = 0x0002;
constexpr ULONG CMA_FIRST = 0x0010;        // queries and insertion points
constexpr ULONG CMA_LAST = 0x0020;
constexpr ULONG CMA_END = 0x0040;
constexpr ULONG CMA_PREV = 0x0080;
constexpr ULONG CMA_NEXT = 0x0100;
constexpr ULONG CMA_ITEMORDER = 0x0001;    // CM_QUERYRECORD's order (the only one in details view)
constexpr ULONG CMA_ZORDER = 0x0002;
constexpr ULONG CMA_FREE = 0x0001;         // CM_REMOVERECORD, CM_REMOVEDETAILFIELDINFO: free them too
constexpr ULONG CMA_INVALIDATE = 0x0002;   //   and repaint
constexpr ULONG CMA_ERASE = 0x0010;        // CM_INVALIDATERECORD: nothing changed but the look (as without flags)
constexpr ULONG CMA_REPOSITION = 0x0020;   //   (the same)
constexpr ULONG CMA_TEXTCHANGED = 0x0040;  //   the texts changed: measure them again
inline PRECORDCORE const CMA_ERROR_RECORD = reinterpret_cast<PRECORDCORE>(static_cast<std::intptr_t>(-1));

// CNRINFO fields for CM_SETCNRINFO (mp2).
constexpr ULONG CMA_PFIELDINFOLAST = 0x0002;
constexpr ULONG CMA_FLWINDOWATTR = 0x0004;
constexpr ULONG CMA_LINESPACING = 0x0008;
constexpr ULONG CMA_XVERTSPLITBAR = 0x0010;

// Views and attributes (CNRINFO flWindowAttr). The container shows details view only.
constexpr ULONG CV_DETAIL = 0x0008;
constexpr ULONG CA_DETAILSVIEWTITLES = 0x0400;   // a row of column titles

// Column data (FIELDINFO flData; flTitle takes the alignment and CFA_FITITLEREADONLY).
constexpr ULONG CFA_LEFT = 0x0001;
constexpr ULONG CFA_RIGHT = 0x0002;
constexpr ULONG CFA_CENTER = 0x0004;
constexpr ULONG CFA_STRING = 0x0100;          // the cell is a PSZ (the only kind drawn), centred in the row's height
constexpr ULONG CFA_SEPARATOR = 0x1000;       // a vertical line right of the column
constexpr ULONG CFA_HORZSEPARATOR = 0x2000;   // a line under the title
constexpr ULONG CFA_INVISIBLE = 0x4000;
constexpr ULONG CFA_FIREADONLY = 0x10000;     // the cells cannot be edited
constexpr ULONG CFA_FITITLEREADONLY = 0x20000;

struct FIELDINFO {
    ULONG cb = sizeof(FIELDINFO);
    ULONG flData = 0;
    ULONG flTitle = 0;
    PVOID pTitleData = nullptr;   // the title, a PSZ
    ULONG offStruct = 0;          // where the cell's PSZ lies in the record
    PVOID pUserData = nullptr;
    FIELDINFO* pNextFieldInfo = nullptr;
    ULONG cxWidth = 0;            // 0: as wide as the widest of title and cells
};
using PFIELDINFO = FIELDINFO*;

struct FIELDINFOINSERT {
    ULONG cb = sizeof(FIELDINFOINSERT);
    PFIELDINFO pFieldInfoOrder = nullptr;   // insert after this one, or (PFIELDINFO)CMA_FIRST / CMA_END
    ULONG fInvalidateFieldInfo = FALSE;
    ULONG cFieldInfoInsert = 0;
};
using PFIELDINFOINSERT = FIELDINFOINSERT*;

struct RECORDINSERT {
    ULONG cb = sizeof(RECORDINSERT);
    PRECORDCORE pRecordOrder = nullptr;    // insert after this one, or (PRECORDCORE)CMA_FIRST / CMA_END
    PRECORDCORE pRecordParent = nullptr;   // must be null: details view has no tree
    ULONG fInvalidateRecord = FALSE;
    ULONG zOrder = CMA_TOP;
    ULONG cRecordsInsert = 0;
};
using PRECORDINSERT = RECORDINSERT*;

struct CNRINFO {
    ULONG cb = sizeof(CNRINFO);
    PVOID pSortRecord = nullptr;
    PFIELDINFO pFieldInfoLast = nullptr;   // the last column of the left pane; null: no split
    PFIELDINFO pFieldInfoObject = nullptr;
    PSZ pszCnrTitle = nullptr;
    ULONG flWindowAttr = 0;
    POINTL ptlOrigin;
    ULONG cDelta = 0;
    ULONG cRecords = 0;                    // reported: records inserted
    SIZEL slBitmapOrIcon;
    SIZEL slTreeBitmapOrIcon;
    HBITMAP hbmExpanded = NULLHANDLE;
    HBITMAP hbmCollapsed = NULLHANDLE;
    HPOINTER hptrExpanded = NULLHANDLE;
    HPOINTER hptrCollapsed = NULLHANDLE;
    LONG cyLineSpacing = 0;                // extra pels between rows
    LONG cxTreeIndent = 0;
    LONG cxTreeLine = 0;
    ULONG cFields = 0;                     // reported: columns inserted
    LONG xVertSplitbar = 0;                // the split bar's distance from the left edge
};
using PCNRINFO = CNRINFO*;

// The two panes of a split details view (CNREDITDATA id).
constexpr ULONG CID_LEFTDVWND = 0x7FF8;
constexpr ULONG CID_RIGHTDVWND = 0x7FF9;

// Direct editing: CM_OPENEDIT takes one (hwndCnr, pRecord, pFieldInfo), CN_BEGINEDIT,
// CN_REALLOCPSZ and CN_ENDEDIT carry one. On CN_REALLOCPSZ, cbText is the new text's size
// with its NUL; the owner reallocates *ppszText to cbText bytes, may lower cbText (0: no
// buffer) and answers TRUE, and the container copies what fits (whole characters) into it.
struct CNREDITDATA {
    ULONG cb = sizeof(CNREDITDATA);
    HWND hwndCnr = NULLHANDLE;
    PRECORDCORE pRecord = nullptr;
    PFIELDINFO pFieldInfo = nullptr;
    PSZ* ppszText = nullptr;
    ULONG cbText = 0;
    ULONG id = 0;
};
using PCNREDITDATA = CNREDITDATA*;

struct NOTIFYRECORDEMPHASIS {
    HWND hwndCnr = NULLHANDLE;
    PRECORDCORE pRecord = nullptr;
    ULONG fEmphasisMask = 0;   // the CRA_ attributes that changed
};
using PNOTIFYRECORDEMPHASIS = NOTIFYRECORDEMPHASIS*;

struct NOTIFYRECORDENTER {
    HWND hwndCnr = NULLHANDLE;
    ULONG fKey = FALSE;            // TRUE: the Enter key, FALSE: a double click
    PRECORDCORE pRecord = nullptr;
};
using PNOTIFYRECORDENTER = NOTIFYRECORDENTER*;

// A drag begins: the record under the pointer where the button went down (or null), that
// place in container coordinates, and its distance from the row's lower-left corner.
struct CNRDRAGINIT {
    HWND hwndCnr = NULLHANDLE;
    PRECORDCORE pRecord = nullptr;
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};
using PCNRDRAGINIT = CNRDRAGINIT*;

// Something is dragged over the container or dropped on it: the drag information and the
// record under the pointer (null over empty space).
struct CNRDRAGINFO {
    PDRAGINFO pDragInfo = nullptr;
    PRECORDCORE pRecord = nullptr;
};
using PCNRDRAGINFO = CNRDRAGINFO*;

// CM_QUERYRECORDRECT: which record, and which pane of a split view.
struct QUERYRECORDRECT {
    ULONG cb = sizeof(QUERYRECORDRECT);
    PRECORDCORE pRecord = nullptr;
    ULONG fRightSplitWindow = FALSE;
};
using PQUERYRECORDRECT = QUERYRECORDRECT*;

using PFNCOMPARE = SHORT (*)(PRECORDCORE p1, PRECORDCORE p2, PVOID pStorage);

// Messages.
constexpr ULONG CM_ALLOCRECORD = 0x0360;             // mp1 bytes behind the header, mp2 count. The first record, null on failure
constexpr ULONG CM_FREERECORD = 0x0361;              // mp1 PRECORDCORE array, mp2 count; only records not inserted. TRUE / FALSE
constexpr ULONG CM_INSERTRECORD = 0x0362;            // mp1 the first record, mp2 PRECORDINSERT. Records inserted in all, 0 on failure
constexpr ULONG CM_REMOVERECORD = 0x0363;            // mp1 PRECORDCORE array, mp2 MPFROM2SHORT(count (0: all), CMA_FREE | CMA_INVALIDATE). Records left, -1 on failure
constexpr ULONG CM_QUERYRECORD = 0x0364;             // mp1 the reference, mp2 MPFROM2SHORT(CMA_FIRST/LAST/NEXT/PREV, CMA_ITEMORDER)
constexpr ULONG CM_QUERYRECORDEMPHASIS = 0x0365;     // mp1 search after this (or (PRECORDCORE)CMA_FIRST), mp2 SHORT1 CRA_ mask. The next record with all of them
constexpr ULONG CM_SETRECORDEMPHASIS = 0x0366;       // mp1 the record, mp2 MPFROM2SHORT(TRUE on / FALSE off, CRA_ attributes). TRUE / FALSE
constexpr ULONG CM_INVALIDATERECORD = 0x0367;        // mp1 PRECORDCORE array (null: all), mp2 MPFROM2SHORT(count (0: all), CMA_ flags). TRUE / FALSE
constexpr ULONG CM_SORTRECORD = 0x0368;              // mp1 PFNCOMPARE, mp2 its storage pointer. TRUE / FALSE
constexpr ULONG CM_QUERYCNRINFO = 0x0369;            // mp1 PCNRINFO, mp2 SHORT1 its size. Bytes copied
constexpr ULONG CM_SETCNRINFO = 0x036A;              // mp1 PCNRINFO, mp2 CMA_ field mask. TRUE / FALSE
constexpr ULONG CM_ALLOCDETAILFIELDINFO = 0x036B;    // mp1 count. The first FIELDINFO (linked by pNextFieldInfo), null on failure
constexpr ULONG CM_INSERTDETAILFIELDINFO = 0x036C;   // mp1 the first FIELDINFO, mp2 PFIELDINFOINSERT. Columns in all, 0 on failure
constexpr ULONG CM_QUERYDETAILFIELDINFO = 0x036D;    // mp1 the reference, mp2 SHORT1 CMA_FIRST/LAST/NEXT/PREV
constexpr ULONG CM_INVALIDATEDETAILFIELDINFO = 0x036E;   // the columns changed (flags, titles, widths). TRUE
constexpr ULONG CM_REMOVEDETAILFIELDINFO = 0x036F;   // mp1 PFIELDINFO array, mp2 MPFROM2SHORT(count (0: all), CMA_FREE | CMA_INVALIDATE). Columns left, -1 on failure
constexpr ULONG CM_OPENEDIT = 0x0370;                // mp1 PCNREDITDATA (pRecord, pFieldInfo). TRUE / FALSE
constexpr ULONG CM_CLOSEEDIT = 0x0371;               // ends the edit, keeping the text. TRUE when one was open
constexpr ULONG CM_SCROLLWINDOW = 0x0372;            // mp1 CMA_VERTICAL / CMA_HORIZONTAL, mp2 pels. TRUE
constexpr ULONG CM_QUERYRECORDRECT = 0x0373;         // mp1 PRECTL filled, mp2 PQUERYRECORDRECT: the row's part in that pane (container coordinates, maybe outside the view). TRUE / FALSE
constexpr ULONG CMA_VERTICAL = 0x0001;
constexpr ULONG CMA_HORIZONTAL = 0x0002;

// Notifications.
constexpr USHORT CN_DRAGOVER = 1;       // mp2 PCNRDRAGINFO; answer as DM_DRAGOVER
constexpr USHORT CN_DROP = 2;           // mp2 PCNRDRAGINFO
constexpr USHORT CN_EMPHASIS = 3;       // mp2 PNOTIFYRECORDEMPHASIS
constexpr USHORT CN_ENTER = 4;          // mp2 PNOTIFYRECORDENTER
constexpr USHORT CN_INITDRAG = 5;       // mp2 PCNRDRAGINIT
constexpr USHORT CN_SETFOCUS = 6;
constexpr USHORT CN_KILLFOCUS = 7;
constexpr USHORT CN_CONTEXTMENU = 9;    // mp2 the record under the pointer (or the cursored one for the keys), or null
constexpr USHORT CN_BEGINEDIT = 10;     // mp2 PCNREDITDATA
constexpr USHORT CN_REALLOCPSZ = 11;    // mp2 PCNREDITDATA; the owner answers TRUE when it made the buffer
constexpr USHORT CN_ENDEDIT = 12;       // mp2 PCNREDITDATA
constexpr USHORT CN_DRAGLEAVE = 13;     // mp2 PCNRDRAGINFO
