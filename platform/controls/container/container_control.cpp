// WC_CONTAINER: the window procedure, a flat switch that hands each message to the piece of
// the control that does it.
#include <memory>

#include "cnr_data.h"
#include "control_classes.h"
#include "control_data.h"

namespace pm::ctl {
namespace {

// Builds the data fully before attaching it, so messages that arrive while the bars are being made
// find no data and take the default path in CnrWndProc. TRUE from WM_CREATE makes the window's
// creation fail, which happens when a bar or the attaching fails; the unique_ptr then cleans up
// what was still its own.
MRESULT Created(HWND hwnd) {
    auto created = std::make_unique<CnrData>();
    created->hwnd = hwnd;
    MeasureFont(hwnd, *created);
    CreateBars(hwnd, *created);
    if (!created->vbar || !created->hbars[0] || !created->hbars[1]) return MRFROMLONG(TRUE);
    if (!AttachData(hwnd, std::move(created))) return MRFROMLONG(TRUE);
    // The move has emptied `created`, so the data is fetched again through the window.
    KeepInRange(hwnd, *DataOf<CnrData>(hwnd));
    return MRFROMLONG(FALSE);
}

MRESULT OpenEditAsked(HWND hwnd, CnrData& data, MPARAM mp1) {
    const auto* edit = static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp1));
    if (!edit) return MRFROMLONG(FALSE);
    return OpenEdit(hwnd, data, edit->pRecord, edit->pFieldInfo);
}

// Vertical distances come in pels but rows scroll whole, and the division drops the remainder
// toward zero. With a row height of 16, 40 pels move 2 rows, -40 move -2, and 15 move none yet
// still answer TRUE. Horizontal requests move the left pane only.
MRESULT ScrollAsked(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const LONG pels = LONGFROMMP(mp2);
    if (ULONGFROMMP(mp1) == CMA_VERTICAL) {
        // The floor of 1 keeps a row height of zero from dividing by zero.
        ScrollRowsTo(hwnd, data, data.top + pels / std::max<LONG>(1, data.rowHeight));
    } else if (ULONGFROMMP(mp1) == CMA_HORIZONTAL) {
        ScrollPaneTo(hwnd, data, Pane::Left, data.scrollX[0] + pels);
    } else {
        return MRFROMLONG(FALSE);
    }
    return MRFROMLONG(TRUE);
}

// The order matters: the cells are measured with the new font's sizes, and the scroll range is
// settled from both before anything is redrawn.
MRESULT FontChanged(HWND hwnd, CnrData& data) {
    MeasureFont(hwnd, data);
    MeasureCells(hwnd, data, nullptr);
    KeepInRange(hwnd, data);
    RedrawView(hwnd);
    return nullptr;
}

MRESULT ContainerMessage(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case CM_SORTRECORD: return SortRecords(hwnd, data, mp1, mp2);
    case CM_QUERYCNRINFO: return QueryInfo(data, mp1, mp2);
    case CM_SETCNRINFO: return SetInfo(hwnd, data, mp1, mp2);
    case CM_OPENEDIT: return OpenEditAsked(hwnd, data, mp1);
    case CM_CLOSEEDIT: return MRFROMLONG(CloseEdit(hwnd, data, EditEnd::Keep) ? TRUE : FALSE);
    case CM_SCROLLWINDOW: return ScrollAsked(hwnd, data, mp1, mp2);
    case CM_QUERYRECORDRECT: return QueryRecordRect(hwnd, data, mp1, mp2);
    case CM_ALLOCDETAILFIELDINFO:
    case CM_INSERTDETAILFIELDINFO:
    case CM_QUERYDETAILFIELDINFO:
    case CM_INVALIDATEDETAILFIELDINFO:
    case CM_REMOVEDETAILFIELDINFO: return ColumnMessage(hwnd, data, msg, mp1, mp2);
    // Messages of the container range without a case above end up here, so a new CM_ message needs
    // its own case unless RecordMessage is to handle it.
    default: return RecordMessage(hwnd, data, msg, mp1, mp2);
    }
}

MRESULT CnrWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return Created(hwnd);
    CnrData* data = DataOf<CnrData>(hwnd);
    // There is no data before Created has attached it, nor after WM_DESTROY has detached it;
    // messages at those times get default handling.
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (msg >= CM_ALLOCRECORD && msg <= CM_QUERYRECORDRECT) return ContainerMessage(hwnd, *data, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY:
        // Both timers stop before the data goes, and nothing may touch `data` once it is detached.
        WinStopTimer(NULLHANDLE, hwnd, kEditTimer);
        WinStopTimer(NULLHANDLE, hwnd, kAutoScrollTimer);
        DetachData<CnrData>(hwnd);
        return nullptr;
    case WM_PAINT: PaintContainer(hwnd, *data); return nullptr;
    case WM_SIZE: KeepInRange(hwnd, *data); RedrawView(hwnd); return nullptr;
    case WM_PRESPARAMCHANGED: return FontChanged(hwnd, *data);
    case WM_ENABLE:
        // The bars are windows of their own, so they have to be enabled or disabled along with the
        // container.
        for (const HWND bar : {data->vbar, data->hbars[0], data->hbars[1]}) WinEnableWindow(bar, SHORT1FROMMP(mp1) != 0);
        RedrawView(hwnd);
        return nullptr;
    case WM_SETFOCUS: FocusChanged(hwnd, *data, SHORT1FROMMP(mp2) != 0); return nullptr;
    case WM_CHAR: return CnrChar(hwnd, *data, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DOWN: return CnrButtonDown(hwnd, *data, msg, mp1, mp2);
    case WM_BUTTON1UP: return CnrButtonUp(hwnd, *data, mp1, mp2);
    case WM_BUTTON1CLICK: return CnrClick(hwnd, *data, mp1, mp2);
    case WM_MOUSEMOVE: return CnrPointerMoved(hwnd, *data, mp1, mp2);
    case WM_BUTTON1MOTIONSTART:
    case WM_BEGINDRAG: return BeginDrag(hwnd, *data, mp1);
    case WM_CONTEXTMENU: return CnrContextMenu(hwnd, *data, mp1, false);
    case WM_MOUSEWHEEL: return CnrWheel(hwnd, *data, mp1, mp2);
    case WM_TIMER: CnrTimer(hwnd, *data, SHORT1FROMMP(mp1)); return nullptr;
    case WM_VSCROLL:
    case WM_HSCROLL: return Scrolled(hwnd, *data, msg, mp1, mp2);
    case WM_CONTROL: return EditNotice(hwnd, *data, mp1);
    case DM_DRAGOVER: return DragOver(hwnd, *data, mp1, mp2);
    case DM_DRAGLEAVE: return DragLeave(hwnd, *data, mp1);
    case DM_DROP: return Drop(hwnd, *data, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// Sends WM_CONTROL and waits for the answer. The owner may destroy the container while handling
// it, and then the answer is dropped for null. Null alone therefore doesn't tell a caller which of
// the two happened: one that goes on using the window or its data must check that the window still
// exists.
MRESULT AskOwner(HWND hwnd, USHORT code, MPARAM data) {
    const MRESULT answer = WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), WM_CONTROL,
                                      MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), code), data);
    return WinIsWindow(NULLHANDLE, hwnd) ? answer : nullptr;
}

void RegisterContainerClass() {
    // CS_CLIPCHILDREN keeps the container's painting off its child windows, the scroll bars among
    // them.
    WinRegisterClass(NULLHANDLE, WC_CONTAINER, CnrWndProc, CS_CLIPCHILDREN, kControlWords);
}

}  // namespace pm::ctl
