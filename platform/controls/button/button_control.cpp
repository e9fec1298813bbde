// WC_BUTTON: push buttons, and the window procedure the check boxes and radio buttons share.
#include <memory>
#include <string>

#include "control_classes.h"
#include "control_data.h"
#include "paint.h"
#include "pm/button.h"
#include "pm/dialog.h"
#include "pm/menu.h"
#include "state_button.h"
#include "vector_shapes.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

// The one place the button is invalidated.
void Redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// Repaints only on a real change, so pointer moves and repeated keys that leave the state alone
// cause no painting.
void SetPressed(HWND hwnd, ButtonData& data, bool pressed) {
    if (data.pressed == pressed) return;
    data.pressed = pressed;
    Redraw(hwnd);
}

bool Contains(HWND hwnd, MPARAM mp1) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    // The casts keep the sign: with the pointer captured, a point left of or below the button is
    // negative, and 0xFFFB has to read as -5. The right and top edges are outside.
    const auto x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    const auto y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

// Tells the owner; the owner may destroy the button, so nothing touches it afterwards.
void Clicked(HWND hwnd, ButtonData& data, bool pointer) {
    if (IsStateButton(hwnd)) {
        ClickStateButton(hwnd, data);
        return;
    }
    // Posted, not sent, so the owner acts on the command after this handler has returned.
    WinPostMsg(WinQueryWindow(hwnd, QW_OWNER), WM_COMMAND, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE));
}

// Whether another push button under the same parent has the focus; check boxes and radio buttons
// do not count.
bool IsFocusedButton(HWND hwnd) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    return focus != NULLHANDLE && focus != hwnd && IsOfClass(focus, WC_BUTTON) && !IsStateButton(focus) &&
           WinQueryWindow(focus, QW_PARENT) == WinQueryWindow(hwnd, QW_PARENT);
}

// With OK as BS_DEFAULT and the focus on Cancel, Cancel gets the default look and OK loses it;
// with the focus in an entry field, OK has it again.
bool DrawnAsDefault(HWND hwnd) {
    if (WinQueryFocus(HWND_DESKTOP) == hwnd) return true;
    return (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_DEFAULT) && !IsFocusedButton(hwnd);
}

void Paint(HWND hwnd, const ButtonData& data) {
    if (IsStateButton(hwnd)) {
        PaintStateButton(hwnd, data);
        return;
    }
    const PaintScope paint(hwnd);
    if (!paint) return;
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const bool enabled = WinIsWindowEnabled(hwnd);
    const std::uint32_t face = SysRgb(SYSCLR_BUTTONMIDDLE);
    const std::uint32_t accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    // The parent's colour around the rounded-off corners.
    Fill(paint.Ps(), r, PresRgb(WinQueryWindow(hwnd, QW_PARENT), PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND));
    const std::uint32_t fill = data.pressed ? Blend(face, SysRgb(SYSCLR_BUTTONDARK), 0.35) : Blend(face, 0xFFFFFF, 0.35);
    // Inset by one so the corner pixels and edge are left to the outline drawn next.
    Fill(paint.Ps(), Inset(r, 1, 1), fill);
    const bool isDefault = DrawnAsDefault(hwnd) && enabled;
    Outline(paint.Ps(), r, isDefault ? accent : SysRgb(SYSCLR_BUTTONDARK), 1);
    // A default button gets a second ring inside the first, which makes its frame two pixels
    // thick.
    if (isDefault) Outline(paint.Ps(), Inset(r, 1, 1), accent, 1);
    const std::string text = WindowText(hwnd);
    // Pressed text moves one pixel right and one down; y grows upwards, so down is minus.
    RECTL textRect = data.pressed ? RECTL{r.xLeft + 1, r.yBottom - 1, r.xRight + 1, r.yTop - 1} : r;
    const std::uint32_t ink = enabled ? SysRgb(SYSCLR_WINDOWTEXT) : SysRgb(SYSCLR_BUTTONDARK);
    WinDrawText(paint.Ps(), static_cast<LONG>(text.size()), text.data(), &textRect, static_cast<LONG>(ink), 0,
                DT_CENTER | DT_VCENTER | DT_MNEMONIC);
}

MRESULT ButtonDown(HWND hwnd, ButtonData& data) {
    if (!WinIsWindowEnabled(hwnd)) return nullptr;
    WinSetFocus(HWND_DESKTOP, hwnd);
    // The capture brings the moves and the release here even when the pointer has left the button,
    // which PointerMoved and ButtonUp rely on.
    WinSetCapture(HWND_DESKTOP, hwnd);
    data.tracking = true;
    SetPressed(hwnd, data, true);
    return MRFROMLONG(TRUE);
}

MRESULT PointerMoved(HWND hwnd, ButtonData& data, MPARAM mp1, MPARAM mp2) {
    if (!data.tracking) return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
    // Sliding off lifts the button and sliding back pushes it in again, while tracking goes on
    // until the release.
    SetPressed(hwnd, data, Contains(hwnd, mp1));
    return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
}

MRESULT ButtonUp(HWND hwnd, ButtonData& data, MPARAM mp1) {
    // A release without a press on this button is no click.
    if (!data.tracking) return nullptr;
    data.tracking = false;
    // Given back only if still ours, so a capture another window has taken since is left alone.
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    const bool inside = Contains(hwnd, mp1);
    SetPressed(hwnd, data, false);
    // The click comes last, after the state is reset and redrawn, since the owner may destroy the
    // button and its data with it.
    if (inside) Clicked(hwnd, data, true);
    return MRFROMLONG(TRUE);
}

MRESULT Char(HWND hwnd, ButtonData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if (!(key.fs & KC_VIRTUALKEY) || key.vkey != VK_SPACE || (key.fs & (KC_CTRL | KC_ALT))) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    // Key repeats land here again and change nothing; the click waits for the release.
    if (!(key.fs & KC_KEYUP)) {
        data.spaceDown = true;
        // A release counts only after a press seen here, so a space bar pressed in another window
        // and let go here does not click.
        SetPressed(hwnd, data, true);
    } else if (data.spaceDown) {
        data.spaceDown = false;
        SetPressed(hwnd, data, false);
        Clicked(hwnd, data, false);
    }
    return MRFROMLONG(TRUE);
}

// Focus moves between push buttons: both redraw, as the default look follows the focus.
void FocusChanged(HWND hwnd, ButtonData& data, bool receiving) {
    if (!receiving) {
        // Losing the focus cancels a held space bar, and its later release no longer clicks.
        data.spaceDown = false;
        SetPressed(hwnd, data, false);
    }
    // Every button under the parent is redrawn, as the one marked BS_DEFAULT may change its look
    // although it neither gains nor loses the focus.
    for (HWND sibling = WinQueryWindow(WinQueryWindow(hwnd, QW_PARENT), QW_TOP); sibling;
         sibling = WinQueryWindow(sibling, QW_NEXT)) {
        if (IsOfClass(sibling, WC_BUTTON)) Redraw(sibling);
    }
}

MRESULT ButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // A result of TRUE stops the creation, so it is returned when the record could not be
    // attached.
    if (msg == WM_CREATE) return MRFROMLONG(AttachData(hwnd, std::make_unique<ButtonData>()) ? FALSE : TRUE);
    // Messages outside the time between WM_CREATE and WM_DESTROY find no record and get the
    // default handling.
    ButtonData* data = DataOf<ButtonData>(hwnd);
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: DetachData<ButtonData>(hwnd); return nullptr;
    case WM_PAINT: Paint(hwnd, *data); return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK: return ButtonDown(hwnd, *data);
    case WM_MOUSEMOVE: return PointerMoved(hwnd, *data, mp1, mp2);
    case WM_BUTTON1UP: return ButtonUp(hwnd, *data, mp1);
    case WM_CHAR: return Char(hwnd, *data, mp1, mp2);
    case WM_SETFOCUS: FocusChanged(hwnd, *data, SHORT1FROMMP(mp2) != 0); return nullptr;
    case BM_CLICK: Clicked(hwnd, *data, false); return MRFROMLONG(TRUE);
    case BM_SETCHECK:
        if (!IsStateButton(hwnd)) return nullptr;
        return MRFROMLONG(SetChecked(hwnd, *data, SHORT1FROMMP(mp1) != 0));
    case BM_QUERYCHECK: return MRFROMLONG(data->checked);
    case BM_QUERYCHECKINDEX: return MRFROMLONG(CheckedIndexInGroup(hwnd));
    case WM_QUERYDLGCODE: return IsStateButton(hwnd) ? MRFROMLONG(StateButtonDialogCode(hwnd)) : nullptr;
    case WM_ENABLE:
    case WM_SETWINDOWPARAMS: {
        // The default handling runs first, so the repaint shows the new text or enabled state.
        const MRESULT result = WinDefWindowProc(hwnd, msg, mp1, mp2);
        Redraw(hwnd);
        return result;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterButtonClass() { WinRegisterClass(NULLHANDLE, WC_BUTTON, ButtonWndProc, 0, kControlWords); }

}  // namespace pm::ctl
