// The main client window's procedure: one handler per message, the rest to the default.
#include "core/arguments.h"
#include "core/engine_link.h"
#include "core/main_window.h"

MRESULT MainWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_CREATE:
        OnMainCreate(window);
        return MRFROMLONG(0);
    case WM_CLOSE:
        OnMainClose(window);
        break;  // the default ends the message loop
    case WM_COMMAND:
        if (OnMainCommand(window, SHORT1FROMMP(mp1))) return MRFROMLONG(0);
        break;
    case GUIM_STOP:
        OnStopReport(window);
        return MRFROMLONG(0);
    case GUIM_ARGS:
        ReadArguments(LONGFROMMP(mp1) == 1);
        return MRFROMLONG(0);
    case GUIM_DEVCOUNT:
        OnDeviceCount(LONGFROMMP(mp1));
        return MRFROMLONG(0);
    case GUIM_DEVNAME:
        OnDeviceName(static_cast<const char*>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(0);
    default:
        break;
    }
    return WinDefWindowProc(window, message, mp1, mp2);
}
