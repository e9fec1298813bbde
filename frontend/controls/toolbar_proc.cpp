// The toolbar's window procedure: creation and destruction, its private messages, and the
// messages it passes on to the window that handles the bar's menus and drops.
#include <memory>

#include "controls/bitmap_cache.h"
#include "controls/toolbar_internal.h"
#include "pm/drag.h"

using namespace toolbar;

// Gives back the button's use of its bitmap; a separator holds none, and the null handle is
// ignored.
ToolButton::~ToolButton() { ReleaseCachedBitmap(Bitmap); }

// The hint frame is a child of the desktop, not of the bar, so it does not go away with the bar's
// window and must be destroyed here. The items release their bitmaps after this body has run.
ToolBarState::~ToolBarState() {
    if (HintFrame != NULLHANDLE) WinDestroyWindow(HintFrame);
}

namespace {

// The application's error box, given when the class is registered.
ToolBarErrorReporter reportError = nullptr;

// Without creation data the defaults of ToolBarState stand. The state belongs to the unique_ptr
// until the last step hands it to the window words, from where OnDestroy takes it back.
MRESULT OnCreate(HWND window, MPARAM mp1, MPARAM mp2) {
    auto state = std::make_unique<ToolBarState>();
    if (const auto* data = static_cast<const ToolBarCreateData*>(PVOIDFROMMP(mp1))) {
        state->ButtonWidth = data->ButtonWidth;
        state->ButtonHeight = data->ButtonHeight;
        state->SeparatorWidth = data->SeparatorWidth;
        state->Spare = data->Spare;
        state->Style = data->Style;
    }
    state->ShadowColor = WinQuerySysColor(HWND_DESKTOP, SYSCLR_SHADOWHILITEBGND, 0);
    CreateHintWindow(*state);
    const auto* create = static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2));
    // Set here so that buttons added before the first WM_SIZE are already laid out against the
    // real height.
    state->WindowRect = {0, 0, create->cx, create->cy};
    WinSetWindowPtr(window, 0, state.release());
    return MRFROMLONG(0);
}

void OnDestroy(HWND window) {
    const std::unique_ptr<ToolBarState> state(StateOf(window));
    // Cleared before the state is deleted at the end of this scope: a message that arrives while
    // the hint window is being destroyed finds no state and gets the default handling.
    WinSetWindowPtr(window, 0, nullptr);
}

MRESULT OnAddItem(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2) {
    // The list never moves its elements, so the returned address stays valid as the parameter of
    // TBM_DRAWITEM while the toolbar lives.
    ToolButton& item = state.Items.emplace_back();
    // The whole parameter is compared, so command 1 with bitmap id 0 also reads as a separator.
    if (ULONGFROMMP(mp1) == 1) {
        item.Kind = ItemKind::Separator;
        LayOut(state);
        return MRFROMP(&state);
    }
    item.Command = SHORT1FROMMP(mp1);
    const HPS ps = WinGetPS(window);
    // A failed load is not reported here; the button stays in the row with a null bitmap and is
    // painted with the bar's background colour.
    item.Bitmap = LoadCachedBitmap(SHORT2FROMMP(mp1), ps, state.ButtonWidth, state.ButtonHeight);
    WinReleasePS(ps);
    item.Hint = TextSub(static_cast<const char*>(PVOIDFROMMP(mp2)), 1, -1);
    LayOut(state);
    return MRFROMP(&item);
}

MRESULT OnShowItem(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2) {
    ToolButton* button = FindButton(state, SHORT1FROMMP(mp1));
    if (button == nullptr) return MRFROMLONG(0);
    const bool hide = (ULONGFROMMP(mp2) & 0xFF) != 0;
    button->State = hide ? ButtonState::Hidden : ButtonState::Up;
    // OnButton1Down presses HotItem without a new hit test, so a hidden button must not stay
    // there.
    if (hide && state.HotItem == button) {
        HideHint(state);
        state.HotItem = nullptr;
    }
    // Hiding or showing one button shifts those after it, so the whole bar is repainted and not
    // just this button.
    LayOut(state);
    WinInvalidateRect(window, nullptr, FALSE);
    return MRFROMLONG(0);
}

MRESULT OnDrawItem(HWND window, ToolBarState& state, MPARAM mp1) {
    // The pointer is only compared with the addresses in the list and never followed, so one that
    // belongs to another toolbar draws nothing.
    const auto* wanted = static_cast<const ToolButton*>(PVOIDFROMMP(mp1));
    for (const ToolButton& item : state.Items) {
        if (&item == wanted) DrawItemNow(window, state, item);
    }
    return MRFROMLONG(0);
}

MRESULT OnSetBitmap(HWND window, ToolBarState& state, MPARAM mp1, MPARAM mp2) {
    ToolButton* button = FindButton(state, SHORT1FROMMP(mp1));
    if (button == nullptr) return MRFROMLONG(0);
    ReleaseCachedBitmap(button->Bitmap);
    const HPS ps = WinGetPS(window);
    button->Bitmap = GpiLoadBitmap(ps, NULLHANDLE, SHORT2FROMMP(mp1), state.ButtonWidth, state.ButtonHeight);
    WinReleasePS(ps);
    if (ULONGFROMMP(mp2) == 0) DrawItemNow(window, state, *button);
    if (button->Bitmap == NULLHANDLE) reportError("GpiLoadBitmap() error");
    return MRFROMLONG(0);
}

// Button-2 clicks and drags, double clicks off the buttons and drops go to the window that owns
// the bar's menus.
MRESULT Forward(const ToolBarState& state, ULONG message, MPARAM mp1, MPARAM mp2) {
    WinSendMsg(state.ForwardTarget, message, mp1, mp2);
    return MRFROMLONG(0);
}

}  // namespace

bool RegisterToolBarClass(HAB anchor, ToolBarErrorReporter errorReporter) {
    // One reporter serves every toolbar of the process; it is set before the class exists, so no
    // bar can need it earlier.
    reportError = errorReporter;
    return WinRegisterClass(anchor, kToolBarClass, ToolBarWndProc, CS_SIZEREDRAW, 4) != FALSE;
}

MRESULT ToolBarWndProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    // Comes before the lookup because the state does not exist yet. Messages before creation or
    // after OnDestroy find a null state and go to the default procedure.
    if (message == WM_CREATE) return OnCreate(window, mp1, mp2);
    ToolBarState* state = StateOf(window);
    if (state == nullptr) return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_DESTROY: OnDestroy(window); return MRFROMLONG(0);
    case WM_SIZE:
        // The row hangs from the top edge, so a new height moves every visible item. CS_SIZEREDRAW
        // brings the repaint.
        state->WindowRect = {0, 0, static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))};
        LayOut(*state);
        return MRFROMLONG(0);
    case WM_PAINT: PaintToolBar(window, *state); return MRFROMLONG(0);
    // No separate erasing is needed, as PaintToolBar fills the whole rectangle itself.
    case WM_ERASEBACKGROUND: return MRFROMLONG(0);
    // The owner may destroy the toolbar while it handles a command sent from the mouse handlers,
    // so state must not be touched after they return.
    case WM_MOUSEMOVE: return OnMouseMove(window, *state, mp1, mp2);
    case WM_BUTTON1DOWN: return OnButton1Down(window, *state, mp1, mp2);
    case WM_BUTTON1UP: return OnButton1Up(window, *state, mp1);
    case WM_BUTTON1DBLCLK:
        // On a button it is swallowed: one command for a double click, not two. Elsewhere on the
        // bar it belongs to the window behind (in a condensed main window the bar is all there is).
        if (HitTest(*state, PointerOf(mp1)) != nullptr) return MRFROMLONG(0);
        return Forward(*state, message, mp1, mp2);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != kHintTimer) break;
        OnHintTimer(window, *state);
        return MRFROMLONG(0);
    case WM_BUTTON2CLICK:
    case WM_BUTTON2MOTIONSTART:
    case DM_DROP: return Forward(*state, message, mp1, mp2);
    // The window the drop would reach decides whether it is taken.
    case DM_DRAGOVER:
        if (state->ForwardTarget == NULLHANDLE) return MRFROM2SHORT(DOR_DROP, DO_UNKNOWN);
        return WinSendMsg(state->ForwardTarget, message, mp1, mp2);
    case TBM_ADDITEM: return OnAddItem(window, *state, mp1, mp2);
    case TBM_SHOWITEM: return OnShowItem(window, *state, mp1, mp2);
    case TBM_DRAWITEM: return OnDrawItem(window, *state, mp1);
    case TBM_SETBITMAP: return OnSetBitmap(window, *state, mp1, mp2);
    default: break;
    }
    return WinDefWindowProc(window, message, mp1, mp2);
}
