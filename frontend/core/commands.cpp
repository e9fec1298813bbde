#include "core/commands.h"

#include "pm/win.h"

bool HandleCommand(HWND window, USHORT command) {
    switch (command) {
    case CMD_EXIT:
        // The main window closes and the front end shuts down.
        WinSendMsg(window, WM_CLOSE, nullptr, nullptr);
        return true;
    default:
        return false;
    }
}
