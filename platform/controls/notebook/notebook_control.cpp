// WC_NOTEBOOK: the window procedure and the BKM_ messages.
#include <memory>

#include "control_classes.h"
#include "control_data.h"
#include "notebook_input.h"
#include "notebook_pages.h"
#include "notebook_paint.h"

namespace pm::ctl {
namespace {

ULONG PageIdOf(MPARAM mp) { return ULONGFROMMP(mp); }

MRESULT Answer(bool ok) { return MRFROMLONG(ok ? TRUE : FALSE); }

// Serves both text messages; the member pointer selects the tab or the status text. A null text
// clears the field, and an unknown page fails without a repaint.
bool SetText(HWND hwnd, NotebookData& data, MPARAM mp1, MPARAM mp2, std::string NotebookPage::*field) {
    NotebookPage* page = data.Find(PageIdOf(mp1));
    if (!page) return false;
    const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    page->*field = text ? text : "";
    // Tab texts may change the fitted tab width, and with it the page area.
    if (field == &NotebookPage::tabText) PlacePageWindows(hwnd, data);
    RedrawNotebook(hwnd);
    return true;
}

bool SetDimensions(HWND hwnd, NotebookData& data, MPARAM mp1, MPARAM mp2) {
    // Only the major tab size can be set; a request for another part is refused and changes
    // nothing.
    if (SHORT1FROMMP(mp2) != BKA_MAJORTAB) return false;
    // A width or height of 0 returns that dimension to being fitted to the texts or the font.
    data.tabWidth = SHORT1FROMMP(mp1);
    data.tabHeight = SHORT2FROMMP(mp1);
    PlacePageWindows(hwnd, data);
    RedrawNotebook(hwnd);
    return true;
}

// Here mp2 decides both which colour is set and whether mp1 is an index or an RGB value. A page
// colour is also passed on to the page windows, while a tab colour needs only the repaint. An
// unknown selector returns before anything is changed or redrawn.
bool SetColors(HWND hwnd, NotebookData& data, MPARAM mp1, MPARAM mp2) {
    // Starts out as an RGB value; the index cases wrap the same number again with isIndex set.
    const NotebookColor color{false, LONGFROMMP(mp1)};
    switch (ULONGFROMMP(mp2)) {
    case BKA_BACKGROUNDPAGECOLORINDEX:
        data.pageColor = NotebookColor{true, color.value};
        ColorPageWindows(data);
        break;
    case BKA_BACKGROUNDPAGECOLOR:
        data.pageColor = color;
        ColorPageWindows(data);
        break;
    case BKA_BACKGROUNDMAJORCOLORINDEX: data.tabColor = NotebookColor{true, color.value}; break;
    case BKA_BACKGROUNDMAJORCOLOR: data.tabColor = color; break;
    default: return false;
    }
    RedrawNotebook(hwnd);
    return true;
}

MRESULT QueryPageWindow(const NotebookData& data, MPARAM mp1) {
    const NotebookPage* page = data.Find(PageIdOf(mp1));
    // An unknown page gets an error code rather than a null handle, so callers must compare with
    // it before using the result as a window.
    if (!page) return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
    return MPFROMHWND(PageWindowOf(*page));
}

MRESULT QueryPageData(const NotebookData& data, MPARAM mp1) {
    const NotebookPage* page = data.Find(PageIdOf(mp1));
    // An unknown page and a page whose value is null give the same answer, so this cannot be used
    // to test whether a page exists.
    return page ? page->data : nullptr;
}

bool SetPageData(NotebookData& data, MPARAM mp1, MPARAM mp2) {
    NotebookPage* page = data.Find(PageIdOf(mp1));
    if (!page) return false;
    // Stored as given for QueryPageData to hand back; no repaint is requested.
    page->data = mp2;
    return true;
}

void FocusChanged(HWND hwnd, NotebookData& data, bool receiving) {
    data.focused = receiving;
    RedrawNotebook(hwnd);
}

// The page area follows the window's size and font.
void Relayout(HWND hwnd, const NotebookData& data) {
    PlacePageWindows(hwnd, data);
    RedrawNotebook(hwnd);
}

MRESULT NotebookWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // In PM a TRUE from WM_CREATE refuses the window, so a successful attach has to be turned into
    // FALSE.
    if (msg == WM_CREATE) return MRFROMLONG(AttachData(hwnd, std::make_unique<NotebookData>()) ? FALSE : TRUE);
    NotebookData* data = DataOf<NotebookData>(hwnd);
    // Covers messages that arrive before WM_CREATE has attached the record or after WM_DESTROY has
    // detached it.
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: DetachData<NotebookData>(hwnd); return nullptr;
    case WM_PAINT: PaintNotebook(hwnd, *data); return nullptr;
    case WM_SIZE:
    case WM_PRESPARAMCHANGED: Relayout(hwnd, *data); return nullptr;
    case WM_BUTTON1DOWN:
    // The second press of a quick pair arrives as a double click and has to select a tab just like
    // a single press.
    case WM_BUTTON1DBLCLK: return NotebookButtonDown(hwnd, *data, mp1);
    case WM_CHAR: return NotebookChar(hwnd, *data, mp1, mp2);
    case WM_SETFOCUS: FocusChanged(hwnd, *data, SHORT1FROMMP(mp2) != 0); return nullptr;
    // The enabled state is not kept in the record; NotebookButtonDown asks the window for it at
    // each click, so only a repaint is needed.
    case WM_ENABLE: RedrawNotebook(hwnd); return nullptr;
    case BKM_INSERTPAGE: return MRFROMLONG(InsertPage(hwnd, *data, PageIdOf(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case BKM_TURNTOPAGE: return Answer(TurnToPage(hwnd, *data, PageIdOf(mp1)));
    case BKM_QUERYPAGEID: return QueryPageId(*data, PageIdOf(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case BKM_SETPAGEDATA: return Answer(SetPageData(*data, mp1, mp2));
    case BKM_QUERYPAGEDATA: return QueryPageData(*data, mp1);
    case BKM_SETPAGEWINDOWHWND: return Answer(AttachPageWindow(hwnd, *data, PageIdOf(mp1), HWNDFROMMP(mp2)));
    case BKM_QUERYPAGEWINDOWHWND: return QueryPageWindow(*data, mp1);
    case BKM_SETTABTEXT: return Answer(SetText(hwnd, *data, mp1, mp2, &NotebookPage::tabText));
    case BKM_SETSTATUSLINETEXT: return Answer(SetText(hwnd, *data, mp1, mp2, &NotebookPage::statusText));
    case BKM_SETDIMENSIONS: return Answer(SetDimensions(hwnd, *data, mp1, mp2));
    case BKM_SETNOTEBOOKCOLORS: return Answer(SetColors(hwnd, *data, mp1, mp2));
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterNotebookClass() {
    // CS_CLIPCHILDREN keeps the notebook's own painting off its child windows, and CS_SIZEREDRAW
    // has the whole window repainted when its size changes.
    WinRegisterClass(NULLHANDLE, WC_NOTEBOOK, NotebookWndProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, kControlWords);
}

}  // namespace pm::ctl
