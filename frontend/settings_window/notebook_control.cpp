/*
 * Builds the notebook control from the pages in TheNotebook and gives each page its dialog only on
 * selection. CreateNotebookControl sets the colours and tab size, then inserts pages without
 * windows, each carrying a pointer to its NotebookPage as page data. On a selection SetNBPage gets
 * that pointer back and, if the page has no window yet, loads the dialog and attaches it.
 * TheNotebook and its Client must be set before the control is created.
 */
#include "settings_window/notebook_control.h"

#include <algorithm>
#include <cstdio>

#include "core/error_box.h"
#include "pm/gpi.h"
#include "settings_window/notebook_state.h"

namespace {

// The notebook control's style: tabs on the right, a spiral binding, the status text centred,
// and Tab on the tabs moving into the page.
constexpr ULONG kNotebookStyle = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BKS_BACKPAGESBR | BKS_MAJORTABRIGHT |
                                 BKS_ROUNDEDTABS | BKS_SPIRALBIND | BKS_TABBEDDIALOG | BKS_STATUSTEXTCENTER;
constexpr char kTabFont[] = "8.Helv";
// Room around the tab texts, in pels.
constexpr LONG kTabTextMargin = 10;
constexpr LONG kTabHeightMargin = 12;
constexpr LONG kFallbackTabHeight = 28;

MRESULT SendBook(HWND notebook, ULONG message, MPARAM mp1, MPARAM mp2) {
    return WinSendMsg(notebook, message, mp1, mp2);
}

// The width of the text in pels, read from the concatenation point, where a following string would
// begin. The "~" of a tab text is measured too. A failure counts as 0, so the other tabs still
// decide the common width.
LONG GetStringSize(HPS ps, const HeapText& text) {
    POINTL box[TXTBOX_COUNT];
    const std::string_view chars = text.View();
    if (!GpiQueryTextBox(ps, static_cast<LONG>(chars.size()), text.CStr(), TXTBOX_COUNT, box)) {
        ShowError("GetStringSize GpiQueryTextBox");
        return 0;
    }
    return box[TXTBOX_CONCAT].x;
}

// Every tab as wide as the widest tab text, measured anew for each notebook.
bool SetTabDimensions(HWND notebook) {
    // sizeof counts the terminating zero, which belongs to the parameter's value.
    WinSetPresParam(notebook, PP_FONTNAMESIZE, sizeof kTabFont, const_cast<char*>(kTabFont));
    const HPS ps = WinGetPS(notebook);
    if (ps == NULLHANDLE) {
        ShowError("SetTabDimensions WinGetPS");
        return false;
    }
    // Stays in force when the font metrics cannot be read; the widths are measured all the same.
    LONG height = kFallbackTabHeight;
    FONTMETRICS metrics;
    if (GpiQueryFontMetrics(ps, sizeof metrics, &metrics)) {
        height = metrics.lMaxBaselineExt + kTabHeightMargin;
    } else {
        ShowError("SetTabDimensions GpiQueryFontMetrics");
    }
    LONG widest = 0;
    for (const NotebookPage& page : TheNotebook->Pages) widest = std::max(widest, GetStringSize(ps, page.TabText));
    WinReleasePS(ps);
    // With no width measured the control keeps its own tab size, which is not treated as a
    // failure.
    if (widest == 0) return true;
    // A widest text of 50 pels and a baseline extent of 16 give tabs of 60 by 28.
    const MPARAM size = MPFROM2SHORT(static_cast<USHORT>(widest + kTabTextMargin), static_cast<USHORT>(height));
    if (!LONGFROMMR(SendBook(notebook, BKM_SETDIMENSIONS, size, MPFROMSHORT(BKA_MAJORTAB)))) {
        ShowError("BKM_SETDIMENSIONS(MAJOR)");
        return false;
    }
    return true;
}

// Adds the page at the end; false when the page itself could not be inserted.
bool InsertPage(HWND notebook, NotebookPage& page) {
    // BKA_AUTOPAGESIZE leaves sizing the page windows to the control, so nothing here has to move
    // them when the notebook is resized.
    const USHORT attributes = static_cast<USHORT>(page.TabStyle | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE);
    const ULONG id = ULONGFROMMP(SendBook(notebook, BKM_INSERTPAGE, nullptr, MPFROM2SHORT(attributes, BKA_LAST)));
    if (id == 0) {
        ShowError("BKM_INSERTPAGE");
        return false;
    }
    // The data is the address of the record's own element, which SetNBPage casts back, so Pages
    // must not move while the control exists. From here on a failure is shown but the page stays
    // inserted.
    if (!LONGFROMMR(SendBook(notebook, BKM_SETPAGEDATA, MPFROMLONG(id), MPFROMP(&page)))) ShowError("BKM_SETPAGEDATA");
    const MRESULT status = SendBook(notebook, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(page.StatusText.CStr()));
    if (!LONGFROMMR(status)) {
        char text[40];
        std::snprintf(text, sizeof text, "BKM_SETSTATUSLINETEXT RC(%lX)", static_cast<unsigned long>(LONGFROMMR(status)));
        ShowError(text);
    }
    if (!LONGFROMMR(SendBook(notebook, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(page.TabText.CStr())))) {
        ShowError("BKM_SETTABTEXT");
    }
    return true;
}

void LoadAndAssociate(HWND notebook, ULONG pageId, NotebookPage& page) {
    const HWND client = TheNotebook->Client;
    // WM_INITDLG is handled before WinLoadDlg returns, so a page that uses RunPage has already
    // stored its window in PageWindow.
    const HWND dialog = WinLoadDlg(client, client, page.DialogProc, NULLHANDLE, page.DialogId, nullptr);
    if (dialog == NULLHANDLE) {
        ShowError("LoadAndAssociate WinLoadDlg");
        return;
    }
    if (!LONGFROMMR(SendBook(notebook, BKM_SETPAGEWINDOWHWND, MPFROMLONG(pageId), MPFROMHWND(dialog)))) {
        // The control has not taken the dialog, so it is destroyed here. The page still has no
        // window, and its next selection tries the load again.
        WinDestroyWindow(dialog);
        page.PageWindow = NULLHANDLE;  // nothing left to apply
        ShowError("BKM_SETPAGEWINDOWHWND");
    }
}

}  // namespace

bool CreateNotebookControl(HWND client) {
    NotebookState& book = *TheNotebook;
    // Size zero is enough at creation: the client's WM_SIZE handler fits the control to the client
    // area.
    const HWND notebook = WinCreateWindow(client, WC_NOTEBOOK, "", kNotebookStyle, 0, 0, 0, 0, client, HWND_TOP,
                                          book.NotebookId, nullptr, nullptr);
    if (notebook == NULLHANDLE) {
        ShowError("Notebook creation failed!");
        return false;
    }
    if (!LONGFROMMR(SendBook(notebook, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(SYSCLR_FIELDBACKGROUND),
                             MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX)))) {
        ShowError("BKM_SETNOTEBOOKCOLORS failed!");
    }
    SetTabDimensions(notebook);
    bool inserted = false;
    for (NotebookPage& page : book.Pages) inserted = InsertPage(notebook, page);
    return inserted;
}

// Looked up by id on each call, since the record keeps no handle of the control. This works once
// Client is set.
HWND NotebookControl() { return WinWindowFromID(TheNotebook->Client, TheNotebook->NotebookId); }

void TurnToFirstPage(HWND notebook) {
    const LONG first = LONGFROMMR(SendBook(notebook, BKM_QUERYPAGEID, nullptr, MPFROM2SHORT(BKA_FIRST, BKA_MAJOR)));
    // This error value is not zero, so without a test of its own it would be passed on as a page
    // id.
    if (first == BOOKERR_INVALID_PARAMETERS) {
        ShowError("TurnToFirstPage BKM_QUERYPAGEID Invalid page specified");
    } else if (first == 0) {
        ShowError("TurnToFirstPage BKM_QUERYPAGEID");
    } else if (!LONGFROMMR(SendBook(notebook, BKM_TURNTOPAGE, MPFROMLONG(first), nullptr))) {
        ShowError("TurnToFirstPage BKM_TURNTOPAGE RC");
    }
}

void SetNBPage(HWND notebook, const PAGESELECTNOTIFY& notice) {
    auto* page = static_cast<NotebookPage*>(PVOIDFROMMR(SendBook(notebook, BKM_QUERYPAGEDATA,
                                                                 MPFROMLONG(notice.ulPageIdNew), nullptr)));
    // No record is attached, as after a failed BKM_SETPAGEDATA, so there is no dialog to load.
    if (page == nullptr) return;
    const MRESULT window = SendBook(notebook, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(notice.ulPageIdNew), nullptr);
    if (LONGFROMMR(window) == BOOKERR_INVALID_PARAMETERS) {
        // Once a dialog is attached the query returns its window, and neither branch runs on later
        // selections.
        ShowError("SetNBPage BKM_QUERYPAGEWINDOWHWND Invalid page specified");
    } else if (HWNDFROMMP(window) == NULLHANDLE) {
        LoadAndAssociate(notebook, notice.ulPageIdNew, *page);
    }
}
