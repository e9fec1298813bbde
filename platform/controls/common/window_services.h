// What the window manager offers the controls beyond the public API, without showing any of
// its records: the one nested message loop of the layer (menus, message boxes, dialogs,
// tracking), the input grab that keeps accelerators quiet while such a loop owns keyboard and
// pointer, the hook before a message is returned, tracking that moves a window along, frames
// made with their creation flags, the clipboard, and what lies below the window manager
// (resource templates, a presentation space for measuring, file masks).
// The window manager implements these; the controls see no more of it than this.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pm/resources.h"
#include "pm/track.h"
#include "pm/win.h"

namespace pm::win {

enum class LoopEnd {
    Done,   // `done` said so
    Quit,   // WM_QUIT was fetched; it has been posted again for the loop outside
};

// Fetches and dispatches the calling thread's messages until `done` returns true (asked
// before every fetch). `filter`, when given, sees every message first and returns true for
// those it handled itself, which are then not dispatched. Safe to nest.
LoopEnd RunModalLoop(HAB hab, const std::function<bool()>& done, const std::function<bool(QMSG&)>& filter = {});

// While one lives on a thread, that thread's keys and pointer belong to a modal loop.
class InputGrab {
public:
    InputGrab();
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;
};
bool InputGrabbed();

// Popups that a modal loop shows (menus, tracking outlines) may take the keyboard on a real
// desktop, which focuses a newly shown window; when they are gone, this gives it back to the
// window the layer has active.
void ReturnKeyboardToActiveWindow();

// Mouse messages: the WM_MOUSEMOVE and WM_BUTTONn family.
bool IsMouseMessage(ULONG msg);

// The calling thread's message queue and its anchor block; NULLHANDLE for both without one.
struct ThreadQueue {
    HMQ hmq = NULLHANDLE;
    HAB hab = NULLHANDLE;
};
ThreadQueue CurrentThreadQueue();

// Every message that WinGetMsg / WinPeekMsg (PM_REMOVE) is about to return passes the
// calling thread's hooks first, in the order they were added. A hook may change the message
// in place (an accelerator turns WM_CHAR into WM_COMMAND) or return true to swallow it.
// Returns an id for RemovePreTranslateHook, 0 when the thread has no queue.
int AddPreTranslateHook(std::function<bool(QMSG&)> hook);
void RemovePreTranslateHook(int id);

// Tracking a rectangle with the pointer and the arrow keys (WinTrackRect's body), for frames
// that know which window they move. Tracks `info` (coordinates of `coords`). With `live`, a
// top-level window of this thread, that window is moved and sized along; otherwise an outline
// shows the rectangle. True when the user ended it (info.rclTrack holds the result), false
// when cancelled.
bool TrackRect(HWND coords, TRACKINFO& info, HWND live);

// Puts what was painted on the screen now, before a nested loop waits (a test looks at it).
void PresentNow();

// WinCreateWindow for a frame whose creation flags must be known before it is shown anywhere.
HWND CreateFrameWindow(ULONG frameFlags, HWND hwndParent, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                       ULONG id);
// The creation flags of a frame; 0 for any other window.
ULONG FrameFlagsOf(HWND frame);
// The desktop shows a top-level frame's icon (the module's icon resource `id`) in its lists.
void ShowFrameIcon(HWND frame, HMODULE module, ULONG id);

// The text on the desktop's clipboard.
std::string ClipboardText();
void SetClipboardText(std::string_view utf8);

// Registered resource templates; null when the module or the resource is missing.
const MenuTemplate* FindMenuTemplate(HMODULE module, ULONG id);
const AccelTableTemplate* FindAccelTableTemplate(HMODULE module, ULONG id);
const DialogTemplate* FindDialogTemplate(HMODULE module, ULONG id);
// A template's presentation parameters as the PRESPARAMS block WinCreateWindow takes; empty
// when there are none (pass null then).
std::vector<BYTE> PackPresParams(std::span<const PresParamTemplate> params);

// A presentation space that draws nowhere, with the font of a PP_FONTNAMESIZE value (empty:
// the default font), for measuring texts; freed with DestroyMeasuringPS.
HPS CreateMeasuringPS(const std::string& fontNameSize);
void DestroyMeasuringPS(HPS hps);

// The directory search's file-name masks: "*" any run, "?" one character, "x.*" also "x".
bool FileMaskMatches(std::string_view mask, std::string_view name);

}  // namespace pm::win
