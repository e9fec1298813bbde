// Functions the parts of the window manager share. The caller holds LayerLock.
#pragma once

#include <chrono>
#include <optional>

#include "window/state.h"

namespace pm::win {

// messages.cpp
bool PostToQueue(const std::shared_ptr<Queue>& queue, const QMSG& msg);
void ProcessIncomingSends(Queue& queue);
// Runs a sent message on the window's own thread: directly when that is the calling thread,
// else by handing it over and waiting.
MRESULT SendTo(Window* w, ULONG msg, MPARAM mp1, MPARAM mp2);
void WakeAllQueues();
// Tests: waits until the input thread blocks with nothing to do; false after `guard`.
bool WaitUntilInputIdle(std::chrono::milliseconds guard);

// window.cpp
void DestroyWindowTree(Window* w);
std::shared_ptr<Window> NewWindow(Window* parent, const WindowClass& cls);
// WinCreateWindow for a frame whose creation flags must be known before it is shown anywhere.
HWND CreateWindowWithFrameFlags(ULONG frameFlags, HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x,
                                LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                                PVOID pCtlData, PVOID pPresParams);
// The top-level window a top-level window belongs to on the desktop (a dialog's main window):
// its owner's top-level window when both are listed by the desktop; null otherwise.
Window* OwningTopLevel(const Window* w);
// Tells the backend what a top-level window's text and owner now are.
void PublishTitle(const Window* w);
void PublishOwner(const Window* w);

// position.cpp
bool SetWindowPosition(Window* w, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
void RestackTopLevels();
Window* DeepestAt(Window* w, POINTL p);   // the deepest shown window under p (w's coordinates)

// focus.cpp
void ChangeFocus(HWND newFocus, HWND newActive);
// Makes w's top-level window the active one; the focus returns to where it was in it last.
void Activate(Window* w);
HWND NextActivatable(const Window* except);
// A window is going away or out of sight: move focus, activation and capture off it.
void ReleaseInputFrom(Window* w);

// paint.cpp
void Invalidate(Window* w, const RECTL* rect, bool includeDescendants);
void InvalidateRegion(Window* w, const Region& region, bool includeDescendants);
Window* FindWindowToPaint(const Queue& queue, HWND filter);
void DeliverPaint(Window* w);
void PresentDirty();
void ResizeFramebuffer(Window* topLevel);
Region VisibleRegion(const Window* w, bool clipChildren);   // in top-level framebuffer coordinates
bool ClipsChildren(const Window* w);
void FillInFramebuffer(HPS hps, ULONG rgb);                      // the whole clip area of a window PS
void FillWindowRect(HPS hps, const RECTL& windowRect, ULONG rgb);   // a rectangle of it, window coordinates

// timer.cpp
bool TakeDueTimer(Queue& queue, HWND filter, bool remove, QMSG& out);
std::optional<std::int64_t> NextTimerDue(const Queue& queue);
void RemoveTimersOf(Queue& queue, HWND hwnd);
std::optional<std::int64_t> NextTimerDueAnywhere();   // over all queues

// input.cpp
void TranslateInput(const backend::InputEvent& event);
USHORT MouseKeyFlags();
// Where the button that is held went down (desktop); nothing when no button is held.
std::optional<POINTL> HeldButtonPressPos();
void ResetInputState();   // a new desktop: no buttons held, no press remembered

// presparams.cpp
const std::vector<BYTE>* FindPresParam(const Window* w, ULONG id, bool inherit);
ULONG PresParamColor(const Window* w, ULONG id, LONG sysColorFallback, bool inherit = true);
void SetPresParams(Window* w, const PRESPARAMS* params);   // the creation block

// window.cpp, run by the first AnchorThread and the last ReleaseAnchor (anchor.h)
void InitDesktop();
void TearDownDesktop();
bool OpenDisplay();  // installs the display backend when none runs yet

// system.cpp
LONG SysColor(LONG index);
LONG SysValue(LONG index);

}  // namespace pm::win
