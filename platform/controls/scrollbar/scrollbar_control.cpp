// WC_SCROLLBAR: the window procedure and the SBM_ messages.
#include <algorithm>
#include <memory>

#include "control_data.h"
#include "control_classes.h"
#include "scrollbar_input.h"

namespace pm::ctl {
namespace {

// Message words arrive unsigned; 0xFFFF is position -1, as ranges may start below zero.
SHORT Signed(USHORT value) { return static_cast<SHORT>(value); }

// Every change of the numbers goes through here: they are kept consistent, and the bar is
// drawn again only when something changed.
void SetNumbers(HWND hwnd, ScrollBarData& data, SHORT first, SHORT last, SHORT position, USHORT visible, USHORT total) {
    // A reversed range collapses onto its start: 10 to 3 becomes 10 to 10, which cannot be
    // scrolled.
    last = std::max(first, last);
    const ScrollBarData before = data;
    data.first = first;
    data.last = last;
    data.position = std::clamp(position, first, last);
    // Keeps a thumb that is being dragged inside a range that changes under it.
    data.trackPosition = std::clamp(data.trackPosition, first, last);
    data.total = total;
    // With a total of 0 this makes visible 0 too.
    data.visible = std::min(visible, total);
    if (before.first != data.first || before.last != data.last || before.position != data.position ||
        before.visible != data.visible || before.total != data.total || before.trackPosition != data.trackPosition) {
        RedrawBar(hwnd);
    }
}

// Each setter passes the stored values for what it does not change. None of them notifies the
// owner, so an owner can set the position while it handles a scroll message.
MRESULT BarMessage(HWND hwnd, ScrollBarData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case SBM_SETSCROLLBAR:
        SetNumbers(hwnd, data, Signed(SHORT1FROMMP(mp2)), Signed(SHORT2FROMMP(mp2)), Signed(SHORT1FROMMP(mp1)), data.visible,
                   data.total);
        return MRFROMLONG(TRUE);
    case SBM_SETPOS:
        SetNumbers(hwnd, data, data.first, data.last, Signed(SHORT1FROMMP(mp1)), data.visible, data.total);
        return MRFROMLONG(TRUE);
    // During a drag this is still the position last set, not the one the thumb is drawn at.
    case SBM_QUERYPOS: return MRFROMLONG(data.position);
    case SBM_QUERYRANGE: return MRFROM2SHORT(static_cast<USHORT>(data.first), static_cast<USHORT>(data.last));
    case SBM_SETTHUMBSIZE:
        SetNumbers(hwnd, data, data.first, data.last, data.position, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return MRFROMLONG(TRUE);
    default: return nullptr;
    }
}

void EnableChanged(HWND hwnd, ScrollBarData& data, bool enabled) {
    if (!enabled && data.held != BarPart::None) {
        // Ending the press stops the timer, gives back the capture, tells the owner and redraws,
        // so nothing is left to do here.
        BarEndPress(hwnd, data);
        return;   // the owner may have destroyed the bar
    }
    RedrawBar(hwnd);
}

MRESULT ScrollBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Answering TRUE to WM_CREATE refuses the window, which happens when the record cannot be
    // attached.
    if (msg == WM_CREATE) return MRFROMLONG(AttachData(hwnd, std::make_unique<ScrollBarData>()) ? FALSE : TRUE);
    ScrollBarData* data = DataOf<ScrollBarData>(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY find no record.
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (msg >= SBM_SETSCROLLBAR && msg <= SBM_SETTHUMBSIZE) return BarMessage(hwnd, *data, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: DetachData<ScrollBarData>(hwnd); return nullptr;
    case WM_PAINT: PaintBar(hwnd, *data); return nullptr;
    case WM_BUTTON1DOWN:
    // The second press of a quick pair arrives as a double click; it counts as a press, so fast
    // clicking loses no steps.
    case WM_BUTTON1DBLCLK: return BarButtonDown(hwnd, *data, mp1);
    case WM_MOUSEMOVE: return BarPointerMoved(hwnd, *data, mp1, mp2);
    case WM_BUTTON1UP: return BarButtonUp(hwnd, *data);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != kBarRepeatTimer) return WinDefWindowProc(hwnd, msg, mp1, mp2);
        BarRepeatStep(hwnd, *data);
        return nullptr;
    case WM_CHAR: return BarChar(hwnd, *data, mp1, mp2);
    case WM_SETFOCUS:
        data->focused = SHORT1FROMMP(mp2) != 0;
        RedrawBar(hwnd);
        return nullptr;
    case WM_ENABLE: EnableChanged(hwnd, *data, SHORT1FROMMP(mp1) != 0); return nullptr;
    case WM_PRESPARAMCHANGED: RedrawBar(hwnd); return nullptr;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// CS_SIZEREDRAW redraws the whole bar on a size change, since arrows, shaft and thumb all depend
// on the size.
void RegisterScrollBarClass() { WinRegisterClass(NULLHANDLE, WC_SCROLLBAR, ScrollBarWndProc, CS_SIZEREDRAW, kControlWords); }

}  // namespace pm::ctl
