/*
 * Sounds the alarm, then shows a copy of the text and waits.
 */
#include "core/error_box.h"

#include "pm/msgbox.h"
#include "pm/win.h"

void ShowError(TextRef text) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    const HeapText message = HeapText::Copy(text.View());
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, message.CStr(), "Error", 0, MB_OK | MB_ERROR);
}
