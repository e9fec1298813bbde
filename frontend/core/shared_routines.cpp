/*
 * Independent helpers over the window system and the thread calls; they share no state and report
 * failure by null or 0.
 */
#include "core/shared_routines.h"

#include "pm/msgbox.h"
#include "pm/win.h"

void ShowError(TextRef text) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    // The message box needs a text that ends in NUL, which a view does not promise.
    const HeapText message = HeapText::Copy(text.View());
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, message.CStr(), "Error", 0, MB_OK | MB_ERROR);
}

TID StartThread(PFNTHREAD routine, ULONG stackSize, std::uintptr_t parameter) {
    TID thread = 0;
    if (DosCreateThread(&thread, routine, parameter, CREATE_READY | STACK_COMMITTED, stackSize) != NO_ERROR) return 0;
    return thread;
}

HeapText DirectoryOf(TextRef path) {
    const std::string_view text = path.View();
    const std::size_t separator = text.find_last_of("\\/");
    if (separator == std::string_view::npos) return nullptr;
    // The separator stays: "C:\mp3\a.mp3" gives "C:\mp3\".
    return HeapText::Copy(text.substr(0, separator + 1));
}
