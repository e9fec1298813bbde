// The main client window's procedure: one handler per message, the rest to the default.
#include <memory>
#include <string>

#include "core/device_list.h"
#include "core/engine_link.h"
#include "core/private_messages.h"
#include "main_window/arguments.h"
#include "main_window/display.h"
#include "main_window/display_mode.h"
#include "main_window/drops.h"
#include "main_window/main_window.h"
#include "main_window/media_state.h"
#include "main_window/mouse.h"
#include "main_window/stop_report.h"
#include "pm/drag.h"

namespace {

// A file the desktop's media controls asked to open, handed over like a file of a later start.
void OnOpenFile(MPARAM mp1) {
    // The message hands over the string: it is deleted when this handler returns, so the sender
    // must have made it with new and must not use it after posting.
    const std::unique_ptr<std::string> name(static_cast<std::string*>(PVOIDFROMMP(mp1)));
    FileList files;
    files.push_back(HeapText::Copy(*name));
    HandOverFiles(std::move(files));
}

void OnRaise(HWND window) {
    BringMainWindowForward();
    WinSetFocus(HWND_DESKTOP, window);
}

// A case that returns keeps the message from WinDefWindowProc; one that breaks out of the switch
// lets it through.
MRESULT HandleMainMessage(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_CREATE:
        OnMainCreate(window);
        return MRFROMLONG(0);
    case WM_CLOSE:
        OnMainClose(window);
        break;  // the default ends the message loop
    case WM_COMMAND:
        // The command's number is the low half of mp1. When OnMainCommand returns false, the
        // command goes on to the default procedure.
        if (OnMainCommand(window, SHORT1FROMMP(mp1))) return MRFROMLONG(0);
        break;
    case WM_PAINT:
        OnMainPaint(window);
        return MRFROMLONG(0);
    case WM_TIMER:
        OnScrollTimer(window);
        return MRFROMLONG(0);
    case WM_SIZE:
        OnMainSize(window, mp2);
        return MRFROMLONG(0);
    case WM_ACTIVATE:
        OnMainActivate(window, mp1, mp2);
        return MRFROMLONG(0);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1CLICK:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1MOTIONSTART:
    case WM_BUTTON1MOTIONEND:
    case WM_BUTTON2MOTIONSTART:
    case WM_BUTTON2CLICK:
    case WM_MOUSEMOVE:
        return OnMainMouse(window, message, mp1);
    case MWM_BUILDSTRIP:
        OnBuildStrip(window);
        return MRFROMLONG(0);
    case MWM_SETTITLE:
        OnSetTitle(window, static_cast<const char*>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(0);
    case MWM_LOADBITMAPS:
        OnLoadBitmaps(window);
        return MRFROMLONG(0);
    case MWM_SHOWSONG:
        // SendToMainWindow uses WinSendMsg, so the name need only live until this handler returns.
        // It is null when GoToOrderPos does not announce the song.
        OnShowSong(window, static_cast<const char*>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(0);
    case MWM_TOOLBARLOOK:
        OnToolbarLook(window);
        return MRFROMLONG(0);
    case MWM_SHOWSTREAM:
        OnShowStream(window);
        return MRFROMLONG(0);
    case GUIM_TIME:
        // SelectSong sends a null mp1, which arrives here as time 0.
        OnTimeReport(LONGFROMMP(mp1));
        return MRFROMLONG(0);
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
    case MWM_RAISE:
        OnRaise(window);
        return MRFROMLONG(0);
    // The result tells the drag whether a drop is possible here, so it is returned instead of a
    // fixed 0.
    case DM_DRAGOVER: return OnMainDragOver();
    case DM_DROP:
        OnMainDrop(window, mp1);
        return MRFROMLONG(0);
    case MWM_ADDFILES:
        OnAddFiles(mp1);
        return MRFROMLONG(0);
    case MWM_OPENFILE:
        OnOpenFile(mp1);
        return MRFROMLONG(0);
    default:
        break;
    }
    return WinDefWindowProc(window, message, mp1, mp2);
}

}  // namespace

MRESULT MainWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    // The result is kept so that publishing comes after the handler, whichever way the message was
    // handled. A handler that sends this window another message re-enters here, so one command can
    // publish several times, and each mouse move publishes too: PublishMediaState has to stay
    // cheap.
    const MRESULT result = HandleMainMessage(window, message, mp1, mp2);
    // Whatever the message changed reaches the desktop's media controls.
    PublishMediaState();
    return result;
}
