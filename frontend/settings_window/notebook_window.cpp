// The settings notebook's frame and client window: opening, sizing, closing.
#include "core/error_box.h"
#include "core/private_messages.h"
#include "host/dialog_ids.h"
#include "settings/settings.h"
#include "settings_window/notebook.h"
#include "settings_window/notebook_control.h"
#include "settings_window/notebook_state.h"
#include "settings_window/pages.h"

namespace {

constexpr ULONG kFrameId = 1001;
constexpr std::uint32_t kNotebookControlId = 1000;
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_TASKLIST | FCF_SHELLPOSITION;
// The size of a notebook that was never sized, in dialog units.
constexpr POINTL kFirstSize{230, 95};

struct PageDescription {
    PFNDLGPROC proc;
    const char* tab;
    const char* status;
    std::uint32_t dialog;
};
// Entries follow NotebookPageIndex: entry i fills Pages[i], and RunPage finds a page's record by
// the same index. Reordering one means reordering the other.
constexpr std::array<PageDescription, kNotebookPageCount> kPages{{
    {AudioPageProc, "~Audio", "Audio", kAudioPageDialog},
    {DecoderPageProc, "~Decoder", "Decoder", kDecoderPageDialog},
    {MiscPageProc, "~Misc", "Misc", kMiscPageDialog},
    {ScrollPageProc, "~Scroll", "Scroll", kScrollPageDialog},
}};

std::unique_ptr<NotebookState> NewNotebookState() {
    auto book = std::make_unique<NotebookState>();
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        NotebookPage& page = book->Pages[i];
        page.DialogProc = kPages[i].proc;
        page.TabText = HeapText::Copy(kPages[i].tab);
        page.StatusText = HeapText::Copy(kPages[i].status);
        page.DialogId = kPages[i].dialog;
        page.TabStyle = BKA_MAJOR;
    }
    book->NotebookId = kNotebookControlId;
    return book;
}

void RaiseNotebook() {
    // SWP_RESTORE brings back a minimized notebook. The zeros are ignored, as neither SWP_MOVE nor
    // SWP_SIZE is given.
    WinSetWindowPos(TheNotebook->Frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, TheNotebook->Client);
}

// At the saved place: at the built-in size until the user has sized the notebook.
void PlaceNotebook() {
    const Settings& settings = *TheSettings;
    POINTL size{settings.NotebookCx, settings.NotebookCy};
    // A stored width of 0 means never sized. The built-in size is then converted from dialog units
    // to pels, while the position comes from the settings in both cases.
    if (settings.NotebookCx == 0) {
        size = kFirstSize;
        if (!WinMapDlgPoints(HWND_DESKTOP, &size, 1, TRUE)) {
            ShowError("WinMapDlgPoints");
            return;
        }
    }
    WinSetWindowPos(TheNotebook->Frame, HWND_TOP, settings.NotebookX, settings.NotebookY, size.x, size.y,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
}

MRESULT OnCreate(HWND client) {
    // This runs inside WinCreateStdWindow, before OpenSettingsNotebook receives any handle, and
    // NotebookControl depends on Client. Answering 1 makes the creation fail, so the opener gets
    // no frame.
    TheNotebook->Client = client;
    return MRFROMLONG(CreateNotebookControl(client) ? 0 : 1);
}

void OnSize(MPARAM newSize) {
    WinSetWindowPos(NotebookControl(), NULLHANDLE, 0, 0, SHORT1FROMMP(newSize), SHORT2FROMMP(newSize),
                    SWP_MOVE | SWP_SIZE);
}

void OnControl(MPARAM mp1, MPARAM mp2) {
    // The low half of mp1 is the control's id, the high half the notification code.
    if (SHORT1FROMMP(mp1) == TheNotebook->NotebookId && SHORT2FROMMP(mp1) == BKN_PAGESELECTED) {
        SetNBPage(NotebookControl(), *static_cast<const PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2)));
    }
}

// mp1 0: the pages that were shown apply their values.
void OnClose(MPARAM mp1) {
    const NotebookState& book = *TheNotebook;
    SWP frame;
    // A minimized frame's placement is not stored; the last normal one remains.
    if (WinQueryWindowPos(book.Frame, &frame) && (frame.fl & SWP_MINIMIZE) == 0) {
        Settings& settings = *TheSettings;
        settings.NotebookX = frame.x;
        settings.NotebookY = frame.y;
        settings.NotebookCx = frame.cx;
        settings.NotebookCy = frame.cy;
    }
    if (LONGFROMMP(mp1) == 0) {
        for (const NotebookPage& page : book.Pages) {
            // Sent, not posted, so that each page has written its values before its window is
            // destroyed below. A page that was never selected has no window and is skipped.
            if (page.PageWindow != NULLHANDLE) WinSendMsg(page.PageWindow, PAGE_APPLY, nullptr, nullptr);
        }
    }
    // book refers to the record freed during this call, so nothing may use it afterwards.
    WinDestroyWindow(book.Frame);  // its client's WM_DESTROY frees the record
}

}  // namespace

MRESULT NotebookClientProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_ERASEBACKGROUND: return MRFROMLONG(1);
    case WM_SIZE: OnSize(mp2); return MRFROMLONG(0);
    case WM_CONTROL: OnControl(mp1, mp2); return MRFROMLONG(0);
    case WM_CLOSE: OnClose(mp1); return MRFROMLONG(0);
    // Page dialogs destroyed after this find TheNotebook null and must not reach for their record.
    case WM_DESTROY: TheNotebook.reset(); return MRFROMLONG(0);
    default: return WinDefWindowProc(window, message, mp1, mp2);
    }
}

void OpenSettingsNotebook() {
    if (TheNotebook) {
        RaiseNotebook();
        return;
    }
    // The record comes before the window because WM_CREATE already writes to it.
    TheNotebook = NewNotebookState();
    ULONG flags = kFrameFlags;
    HWND client = NULLHANDLE;
    // Created without the visible style: the frame stays hidden until PlaceNotebook has its size
    // and shows it.
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kNotebookClass, "", 0, NULLHANDLE, kFrameId, &client);
    if (frame == NULLHANDLE) {
        // Without this the next request would try to raise a notebook that has no window.
        TheNotebook.reset();
        return;
    }
    TheNotebook->Frame = frame;
    TurnToFirstPage(NotebookControl());
    PlaceNotebook();
    WinSetWindowText(frame, "Settings");
}

void CloseSettingsNotebook() {
    // The null mp1 makes OnClose apply the pages, and as the message is sent, that is done on
    // return.
    if (TheNotebook) WinSendMsg(TheNotebook->Client, WM_CLOSE, nullptr, nullptr);
}
